// Any bytes as a Zone Forecast Product (its JSON, or its text), a product
// list and a zone's forecast periods: the page made of them holds one "$$"
// item per segment, each its own line, and no control byte.
#include "companion/bridge/reports/zone_forecast_page.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

namespace {

// Takes one text through split, state filter and page, checking what each stage hands on before
// the next one uses it.
void CheckProduct(const std::string& text) {
  const bridge::ProductParts parts = bridge::SplitProduct(text);
  for (const std::string& line : parts.heading) {
    FUZZ_CHECK(line.find('\n') == std::string::npos);
  }
  for (const bridge::ProductSegment& segment : parts.segments) {
    // The length is tested first, because size() - 3 would wrap round for a text shorter than
    // three bytes.
    FUZZ_CHECK(segment.text.size() >= 3 &&
               segment.text.compare(segment.text.size() - 3, 3, "$$\n") == 0);
    FUZZ_CHECK(zephlow::fuzz::SegmentEnds(segment.text) == 1);
  }
  // The filter is given the state of the first zone found, so that it has a match to work with:
  // "CAZ552" gives "CA". Without a segment or a zone, "CA" stands in.
  const std::string state =
      parts.segments.empty() || parts.segments[0].zones.empty()
          ? std::string("CA")
          : parts.segments[0].zones[0].substr(0, 2);
  const std::vector<std::string> kept = bridge::SegmentsOfState(parts, state);
  const std::string page =
      bridge::ZoneForecastPage("State", {{parts.heading, kept}});
  FUZZ_CHECK(zephlow::fuzz::PlainText(page));
  FUZZ_CHECK(zephlow::fuzz::OnlyOwnSegmentEnds(page));
  // Equal counts mean that no kept segment was lost and that no heading line passes for an end of
  // its own.
  FUZZ_CHECK(zephlow::fuzz::SegmentEnds(page) == kept.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  CheckProduct(body);
  // The same bytes serve twice: above as bare text, here as the JSON that wraps a text.
  if (const auto text = bridge::ReadProductText(body)) CheckProduct(*text);
  const bridge::ProductList list = bridge::ReadProductList(body);
  if (list.newest) {
    FUZZ_CHECK(list.ok);
    FUZZ_CHECK(!list.newest->id.empty() && list.newest->id.size() <= 64);
    // An id without these characters cannot add a path step, a query or an escape to an address it
    // is put into.
    FUZZ_CHECK(list.newest->id.find_first_of("/.?%") == std::string::npos);
  }
  if (const auto periods = bridge::ReadZonePeriods(body)) {
    const bridge::ForecastZone zone{"CAZ552", "Orange County", {"SGX"},
                                    "America/Los_Angeles"};
    const std::string segment = bridge::PeriodsSegment(zone, *periods);
    // An empty segment is an accepted result; anything else must be one whole segment.
    if (!segment.empty()) {
      FUZZ_CHECK(zephlow::fuzz::PlainText(segment));
      FUZZ_CHECK(zephlow::fuzz::OnlyOwnSegmentEnds(segment));
      FUZZ_CHECK(zephlow::fuzz::SegmentEnds(segment) == 1);
    }
  }
  return 0;
}
