// The zone forecast page ("/iwin/<ST>/zone.html") built from the weather
// service's Zone Forecast Products: the segments that name zones of the
// state, office after office, in the text layout Zephlow's item reading and
// county search were made for. Where an office issues no such product, the
// same shape is built from its zones' forecast periods.
//
// The page: two plain head lines (page_head.h; the two lines Zephlow
// skips), then per office its product heading and its segments, each
// segment from its zone line ("CAZ552-251015-") to its "$$". An office's
// heading keeps the product's codes, title and issue time but not its
// "National Weather Service <city>" line: the county search stops at the
// first line that holds the county's name, and an office's city is often
// also the name of a county it does not lead to.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/reports/forecast_zones.h"

namespace zephlow::companion::bridge {

// The zone and county codes of a UGC group, ranges expanded:
// "CAZ043>045-050-251015-" gives CAZ043, CAZ044, CAZ045, CAZ050. The group
// may span lines; it ends at its six-digit expiry.
std::vector<std::string> ExpandUgc(std::string_view group);

struct ProductSegment {
  std::vector<std::string> zones;  // from its UGC group
  std::string text;                // its lines, each ended by LF, "$$" last
};

struct ProductParts {
  std::vector<std::string> heading;  // as the page shows it
  std::vector<ProductSegment> segments;
};

// A product's text split into its heading and segments. Lines outside
// segments after the first one (forecasters' names) are dropped; a last
// segment the text cuts short gets its "$$".
ProductParts SplitProduct(std::string_view product_text);

// The segments of `parts` whose UGC names a zone or county of `state`.
std::vector<std::string> SegmentsOfState(const ProductParts& parts,
                                         std::string_view state);

struct ProductRef {
  std::string id;
  std::time_t issued = 0;
};

struct ProductList {
  bool ok = false;                   // the answer was a product list
  std::optional<ProductRef> newest;  // none: the office issues none now
};

// /products/types/ZFP/locations/{WFO}: the newest product by issuanceTime
// with an id that can go into an address.
ProductList ReadProductList(std::string_view json);

// /products/{id}: its productText.
std::optional<std::string> ReadProductText(std::string_view json);

struct ZonePeriod {
  std::string name;  // "Tonight"
  std::string text;  // the detailed forecast, on one line
};

struct ZonePeriods {
  std::optional<std::time_t> updated;
  std::vector<ZonePeriod> periods;
};

// /zones/forecast/{zoneId}/forecast (a Feature, or its properties alone):
// updated and periods[].name/detailedForecast.
std::optional<ZonePeriods> ReadZonePeriods(std::string_view json);

// One zone's periods in segment form: its code, its name, the update time
// on the zone's clock, ".TONIGHT...text" per period, "$$". Empty when
// there is no period with text.
std::string PeriodsSegment(const ForecastZone& zone,
                           const ZonePeriods& periods);

// The heading of an office whose part is built from periods (it issues no
// product, or none that names the state's zones).
std::vector<std::string> PeriodsHeading(std::string_view office);

struct OfficeForecast {
  std::vector<std::string> heading;
  std::vector<std::string> segments;
};

// The whole page; offices without segments are left out.
std::string ZoneForecastPage(std::string_view state_name,
                             const std::vector<OfficeForecast>& offices);

}  // namespace zephlow::companion::bridge
