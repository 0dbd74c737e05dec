// How long a zone forecast page takes to read into items and to filter for
// a county, for pages from a few kilobytes to a large state's megabyte.
#include <benchmark/benchmark.h>

#include <string>

#include "forecast/item_reading.h"
#include "forecast/report_texts.h"

namespace {

std::string ZonePage(int sections) {
  std::string page = "<HTML>\n<HEAD><TITLE>IWIN - Zone Forecasts</TITLE></HEAD>\n<PRE>\n";
  for (int i = 0; i < sections; ++i) {
    const std::string county = "COUNTY" + std::to_string(i);
    page += "TXZ" + std::to_string(100 + i) + "-212100-\n" + county + "-\n";
    page += "INCLUDING THE CITIES OF...SOMEWHERE...ELSEWHERE\n\n";
    page += ".TODAY...PARTLY CLOUDY, HOT AND HUMID. HIGH 94. SOUTH WIND 15 TO "
            "20 MPH,\nGUSTS TO 30 MPH.\n.TONIGHT...MOSTLY CLOUDY, LOW 76.\n$$\n\n";
  }
  return page + "</PRE>\n";
}

void BM_ReadItems(benchmark::State& state) {
  const std::string page = ZonePage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(zephlow::forecast::ReadItems(page));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ReadItems)->Arg(10)->Arg(250)->Arg(4000);

// The county sits in the last section: the whole page is searched.
void BM_CountySection(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const auto items = zephlow::forecast::ReadItems(ZonePage(sections));
  const std::string county = "county" + std::to_string(sections - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zephlow::forecast::ReadForecast(items, county, true));
  }
}
BENCHMARK(BM_CountySection)->Arg(10)->Arg(250)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
