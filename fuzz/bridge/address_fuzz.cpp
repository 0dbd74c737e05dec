// Any bytes as an address a source hands out: its path never climbs out
// of the base it is asked at, and normalising twice changes nothing.
#include "companion/bridge/source_address.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string address = zephlow::fuzz::Input(data, size);
  const std::string path = bridge::PathOfAddress(address);
  if (!path.empty()) {
    FUZZ_CHECK(path.front() == '/');
    FUZZ_CHECK(bridge::NormalisedPath(path) == path);
    const std::string plain = path.substr(0, path.find('?'));
    FUZZ_CHECK(plain.find("/../") == std::string::npos);
    FUZZ_CHECK(plain.find("/./") == std::string::npos);
    FUZZ_CHECK(!(plain.size() >= 3 &&
                 plain.compare(plain.size() - 3, 3, "/..") == 0));
    FUZZ_CHECK(!(plain.size() >= 2 &&
                 plain.compare(plain.size() - 2, 2, "/.") == 0));
    const std::string url = bridge::SourceUrl("http://127.0.0.1:8123/base", path);
    FUZZ_CHECK(url.empty() || url.rfind("http://127.0.0.1:8123/base/", 0) == 0);
  }
  return 0;
}
