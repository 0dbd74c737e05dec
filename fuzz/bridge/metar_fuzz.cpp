// Any bytes as an aviationweather.gov METAR answer, and as a METAR
// visibility.
#include "companion/bridge/conditions/metar_reader.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  bridge::Observation observation;
  if (bridge::ParseMetar(body, &observation) == bridge::MetarAnswer::kReport) {
    zephlow::fuzz::CheckObservation(observation);
  }
  if (size < 64) bridge::MetarVisibilityMiles(body);
  return 0;
}
