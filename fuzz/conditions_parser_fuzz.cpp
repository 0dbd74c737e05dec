// Any bytes as a downloaded conditions page: the parse, and the comfort
// indices over the labels it wrote, must neither crash nor read outside
// the block, and its steps must replay to the end state it reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "conditions/comfort_indices.h"
#include "conditions/parse_conditions.h"

using zephlow::conditions::Field;
using zephlow::conditions::ParseStep;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // A copy of exactly `size` bytes, so a read past the page is caught.
  const std::string page(reinterpret_cast<const char*>(data), size);
  const auto result = zephlow::conditions::ParseConditionsBlock(page);

  for (const std::string& tip : result.tips) {
    if (tip.size() > 63) std::abort();
  }
  if (result.tips.size() > 2 || result.messages.size() > 4) std::abort();
  if (size < zephlow::conditions::kBlockLength &&
      result.end != zephlow::conditions::ParseEnd::kShortFile) {
    std::abort();
  }

  // The steps, replayed in order, end where the result says.
  std::array<std::optional<std::string>, zephlow::conditions::kFieldCount>
      labels;
  std::size_t tips = 0;
  std::size_t messages = 0;
  for (const ParseStep& step : result.steps) {
    if (step.kind == ParseStep::Kind::kLabel) {
      labels[static_cast<std::size_t>(step.field)] = step.text;
    }
    tips += step.kind == ParseStep::Kind::kTip;
    messages += step.kind == ParseStep::Kind::kMessage;
  }
  if (labels != result.labels || tips != result.tips.size() ||
      messages != result.messages.size()) {
    std::abort();
  }

  const std::string temperature = result.Label(Field::lblTemp2).value_or("");
  const std::string humidity = result.Label(Field::lblHumid2).value_or("");
  const std::string wind = result.Label(Field::lblWind2).value_or("");
  zephlow::conditions::HeatIndexText(temperature, humidity);
  zephlow::conditions::WindChillText(temperature, wind);
  return 0;
}
