// One 500-character conditions block, parsed and applied to plain text
// labels, caption and tip; the goal is well under 5 microseconds.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "conditions/comfort_indices.h"
#include "conditions/parse_conditions.h"

namespace {

using zephlow::conditions::ParseConditionsBlock;
using zephlow::conditions::ParseResult;

// Cuts the page to its first kBlockLength characters; a shorter page is kept whole, and a file
// that does not open gives an empty string, not an error.
std::string ReadPage(const char* name) {
  std::ifstream file(std::string(ZEPHLOW_CONDITIONS_FIXTURES) + "/" + name,
                     std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(file)),
                   std::istreambuf_iterator<char>());
  return page.substr(0, zephlow::conditions::kBlockLength);
}

struct PlainWindow {
  std::array<std::string, zephlow::conditions::kFieldCount> labels;
  std::string caption;
  std::string tip;
  std::string icon;
};

// A value missing from the result leaves the window's old text in place, and of several tips only
// the last one lands. Both label arrays share one index, so label i of the result goes to label i
// of the window.
void Apply(const ParseResult& result, PlainWindow& window) {
  for (std::size_t i = 0; i < result.labels.size(); ++i) {
    if (result.labels[i]) window.labels[i] = *result.labels[i];
  }
  if (result.caption) window.caption = *result.caption;
  if (!result.tips.empty()) window.tip = result.tips.back();
  if (result.icon_key) window.icon = *result.icon_key;
}

void BM_ParseAndApply(benchmark::State& state, const char* page_name) {
  // Read before the loop, so file access stays out of the timing.
  const std::string block = ReadPage(page_name);
  PlainWindow window;
  for (auto _ : state) {
    Apply(ParseConditionsBlock(block), window);
    // Makes the compiler treat the window as used, so the copies in Apply cannot be dropped.
    benchmark::DoNotOptimize(window);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(block.size()));
}

// The whole refresh's text work: the parse, then the two indices from the
// labels it wrote.
void BM_ParseApplyAndIndices(benchmark::State& state) {
  const std::string block = ReadPage("Chicago.dat");
  PlainWindow window;
  using zephlow::conditions::Field;
  // A Field's numeric value is its place in the labels array.
  const auto at = [](Field field) { return static_cast<std::size_t>(field); };
  for (auto _ : state) {
    Apply(ParseConditionsBlock(block), window);
    // Must follow Apply: both indices take their inputs from labels in the window. Heat index uses
    // temperature and humidity, wind chill uses temperature and wind.
    window.labels[at(Field::lblHeatIndex)] = zephlow::conditions::HeatIndexText(
        window.labels[at(Field::lblTemp2)], window.labels[at(Field::lblHumid2)]);
    window.labels[at(Field::lblWindChill)] = zephlow::conditions::WindChillText(
        window.labels[at(Field::lblTemp2)], window.labels[at(Field::lblWind2)]);
    benchmark::DoNotOptimize(window);
  }
}

BENCHMARK_CAPTURE(BM_ParseAndApply, us_page, "Chicago.dat");
BENCHMARK_CAPTURE(BM_ParseAndApply, foreign_page, "71122.dat");
BENCHMARK_CAPTURE(BM_ParseAndApply, missing_humidity, "no-humidity.dat");
BENCHMARK(BM_ParseApplyAndIndices);

}  // namespace

BENCHMARK_MAIN();
