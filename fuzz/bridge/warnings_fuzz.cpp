// Any bytes as an active-alerts answer: the warnings page holds one "$$"
// item per alert, each its own line, and no control byte.
#include "companion/bridge/reports/warnings_page.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  static const std::vector<bridge::ForecastZone> zones = {
      {"HIZ015", "Honolulu", {"HFO"}, "Pacific/Honolulu"},
      {"ORZ001", "North Oregon Coast", {"PQR"}, "America/Los_Angeles"}};
  const auto page = bridge::WarningsPage(body, "Hawaii", zones, "America/Boise");
  if (!page) return 0;
  FUZZ_CHECK(zephlow::fuzz::PlainText(*page));
  FUZZ_CHECK(zephlow::fuzz::OnlyOwnSegmentEnds(*page));
  return 0;
}
