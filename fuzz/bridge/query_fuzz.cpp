// Any bytes as a request's path and remote file (split at the first line
// end): the conditions query and its place, the forecast request and its
// state.
#include "companion/bridge/places/conditions_query.h"
#include "companion/bridge/reports/iwin_request.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input = zephlow::fuzz::Input(data, size);
  const std::size_t split = input.find('\n');
  const std::string path = input.substr(0, split);
  const std::string remote =
      split == std::string::npos ? std::string() : input.substr(split + 1);
  if (const auto query = bridge::ParseConditionsQuery(path, remote)) {
    if (const auto place = bridge::FindPlace(*query)) {
      FUZZ_CHECK(place->latitude >= -90 && place->latitude <= 90);
      FUZZ_CHECK(place->longitude >= -180 && place->longitude <= 180);
      FUZZ_CHECK(!place->text.empty());
    }
  }
  if (const auto request = bridge::ParseIwinRequest(path, remote)) {
    FUZZ_CHECK(request->state.size() == 2);
    FUZZ_CHECK(request->state[0] >= 'A' && request->state[0] <= 'Z');
    FUZZ_CHECK(request->state[1] >= 'A' && request->state[1] <= 'Z');
    FUZZ_CHECK(!request->state_name.empty());
  }
  return 0;
}
