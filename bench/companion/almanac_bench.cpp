// CPU time of one ComputeDayEvents call (the conditions answer makes one):
// ERFA's Sun and Moon on the day's 289 five-minute steps, then the root
// search over them. Goal: a few milliseconds at most, against the answer's
// whole budget of 20 ms.
#include <benchmark/benchmark.h>

#include "companion/almanac/almanac.h"

namespace {

using zephlow::companion::almanac::ComputeDayEvents;

struct Place {
  const char* name;
  double latitude;
  double longitude;
  double offset;
};

// A mid-latitude day with every event, and a polar night with none.
constexpr Place kPlaces[] = {{"Washington", 38.889444, -77.035278, -5},
                             {"Tromso", 69.6489, 18.95508, 1}};

void BM_ComputeDayEvents(benchmark::State& state) {
  const Place& place = kPlaces[state.range(0)];
  state.SetLabel(place.name);
  int day = 1;
  for (auto _ : state) {
    // A new day each call, so nothing can be reused from the last one.
    benchmark::DoNotOptimize(ComputeDayEvents(place.latitude, place.longitude,
                                              2024, 12, day, place.offset));
    day = day % 28 + 1;
  }
}

BENCHMARK(BM_ComputeDayEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
