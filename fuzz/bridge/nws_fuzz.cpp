// Any bytes as an api.weather.gov answer: a point, a station list, a
// latest observation.
#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/source_address.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  if (const auto point = bridge::ParsePoint(body)) {
    FUZZ_CHECK(point->grid_x >= 0 && point->grid_x <= 10000);
    FUZZ_CHECK(point->grid_y >= 0 && point->grid_y <= 10000);
    FUZZ_CHECK(point->covered == !point->stations_path.empty());
    FUZZ_CHECK(point->stations_path.empty() ||
               bridge::NormalisedPath(point->stations_path) ==
                   point->stations_path);
  }
  if (const auto ids = bridge::ParseStationList(body, 5)) {
    FUZZ_CHECK(ids->size() <= 5);
    for (const std::string& id : *ids) FUZZ_CHECK(bridge::IsStationId(id));
  }
  if (const auto observation = bridge::ParseNwsObservation(body)) {
    zephlow::fuzz::CheckObservation(*observation);
  }
  return 0;
}
