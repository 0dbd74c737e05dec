// Any bytes as an Open-Meteo answer of current values.
#include "companion/bridge/conditions/open_meteo_reader.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  if (const auto observation = bridge::ParseOpenMeteoCurrent(body)) {
    zephlow::fuzz::CheckObservation(*observation);
  }
  return 0;
}
