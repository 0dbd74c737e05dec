/*
 * Answers one forecast request from parsing to the stored page. AnswerForecast makes a
 * ForecastRun, loads the state's zones, then builds either the zone forecast or the warnings, and
 * writes the work file only once the whole page exists. The zones must be loaded first: they name
 * the offices to ask, the zones that can stand in for a missing product, and the clock of the
 * warnings. A step that fails leaves its reason in the run, and AnswerForecast passes it on.
 */
#include "companion/bridge/reports/forecast_answer.h"

#include <algorithm>

#include "companion/bridge/reports/forecast_zones.h"
#include "companion/bridge/reports/iwin_request.h"
#include "companion/bridge/reports/warnings_page.h"
#include "companion/bridge/work_file.h"
#include "companion/bridge/reports/zone_forecast_page.h"

namespace zephlow::companion::bridge {
namespace {

constexpr long kHttpNotFound = 404;

// The state of a single answer: its zones, the count of zone calls spent and the last failure. It
// keeps references to the request and the context, so both must outlive it.
class ForecastRun {
 public:
  ForecastRun(const IwinRequest& request, BridgeContext& context)
      : request_(request), context_(context), client_(*context.client) {}

  // The state's zones from the cache, else from the service (then cached).
  bool LoadZones() {
    if (auto cached =
            LoadStateZones(context_.cache_dir, request_.state, context_.now)) {
      // A usable cache entry saves the call to the service; a missing, stale or damaged one falls
      // through to it.
      zones_ = std::move(*cached);
      return true;
    }
    const std::string label = "nws zones " + request_.state;
    const SourceAnswer answer =
        client_.Get(label, Nws("/zones?type=forecast&area=" + request_.state),
                    kAcceptGeoJson);
    if (!answer.ok()) return Failed(label + ": " + answer.detail);
    auto zones = ReadForecastZones(answer.body, request_.state);
    if (!zones) return Failed(label + ": not a zone list");
    // An empty list fails here and is not saved; ReadZonesCacheText would refuse such an entry
    // anyway.
    if (zones->empty()) return Failed(label + ": no forecast zone");
    zones_ = std::move(*zones);
    // The result is ignored on purpose: the zones are already in hand, and a failed write only
    // means asking again next time.
    SaveStateZones(context_.cache_dir, request_.state, zones_, context_.now);
    return true;
  }

  std::optional<std::string> ZoneForecast() {
    std::vector<OfficeForecast> offices;
    // OfficesOf gives the offices sorted and once each, which fixes the order of the page: zones
    // of "SGX" and "LOX" put LOX first.
    for (const std::string& office : OfficesOf(zones_)) {
      std::optional<OfficeForecast> part = FromProduct(office);
      if (!part) return std::nullopt;
      // No segments means that the office has no product or that its product does not name the
      // state. That is no failure, so its zones' periods are tried; a failed call has already
      // ended the answer above.
      if (part->segments.empty()) {
        part = FromPeriods(office);
        if (!part) return std::nullopt;
      }
      offices.push_back(std::move(*part));
    }
    // A single office may end up empty, when its zones have no forecast or the call limit is
    // reached. The answer fails only if no office has a segment, so a page without any forecast is
    // never stored.
    const bool any = std::any_of(
        offices.begin(), offices.end(),
        [](const OfficeForecast& office) { return !office.segments.empty(); });
    if (!any) {
      Failed("no zone forecast for " + request_.state);
      return std::nullopt;
    }
    return ZoneForecastPage(request_.state_name, offices);
  }

  std::optional<std::string> Warnings() {
    const std::string label = "nws alerts " + request_.state;
    const SourceAnswer answer = client_.Get(
        label, Nws("/alerts/active?area=" + request_.state), kAcceptGeoJson);
    if (!answer.ok()) {
      Failed(label + ": " + answer.detail);
      return std::nullopt;
    }
    // The zones go along with the alerts, and the times use the clock that most of the zones keep.
    auto page = WarningsPage(answer.body, request_.state_name, zones_,
                             MainTimeZone(zones_));
    if (!page) Failed(label + ": not an alert list");
    return page;
  }

  const std::string& failure() const { return failure_; }

 private:
  // Returns false so that a bool method can record the reason and leave in one statement; methods
  // that return an optional call it and then return nothing.
  bool Failed(std::string why) {
    failure_ = std::move(why);
    return false;
  }

  std::string Nws(std::string_view path) const {
    return SourceUrl(context_.sources.nws_api, path);
  }

  // The office's segments of the state from its latest product; no
  // segment when it issues none. Nothing on a failure.
  std::optional<OfficeForecast> FromProduct(const std::string& office) {
    const std::string list_label = "nws zfp list " + office;
    const SourceAnswer list =
        client_.Get(list_label, Nws("/products/types/ZFP/locations/" + office),
                    kAcceptGeoJson);
    if (!list.ok()) {
      Failed(list_label + ": " + list.detail);
      return std::nullopt;
    }
    const ProductList products = ReadProductList(list.body);
    if (!products.ok) {
      Failed(list_label + ": not a product list");
      return std::nullopt;
    }
    // An empty forecast, unlike nothing, tells ZoneForecast to try the periods.
    if (!products.newest) return OfficeForecast{};
    const std::string label = "nws zfp " + office;
    const SourceAnswer product = client_.Get(
        label, Nws("/products/" + products.newest->id), kAcceptGeoJson);
    if (!product.ok()) {
      Failed(label + ": " + product.detail);
      return std::nullopt;
    }
    const std::optional<std::string> text = ReadProductText(product.body);
    if (!text) {
      Failed(label + ": not a product");
      return std::nullopt;
    }
    const ProductParts parts = SplitProduct(*text);
    return OfficeForecast{parts.heading,
                          SegmentsOfState(parts, request_.state)};
  }

  // The office's zones of the state from their forecast periods.
  std::optional<OfficeForecast> FromPeriods(const std::string& office) {
    OfficeForecast part{PeriodsHeading(office), {}};
    for (const ForecastZone& zone : zones_) {
      if (std::find(zone.offices.begin(), zone.offices.end(), office) ==
          zone.offices.end()) {
        continue;
      }
      // The count runs over all offices of the answer: if the first spends 18 of the 30 calls, 12
      // are left for the next. At the limit the remaining zones are left out and the segments
      // gathered so far are kept, without a failure.
      if (zone_calls_ == kMaxZoneForecastCalls) break;
      // Counted before the call, so a zone answered with 404 uses up one as well.
      ++zone_calls_;
      const std::string label = "nws zone forecast " + zone.id;
      const SourceAnswer answer =
          client_.Get(label, Nws("/zones/forecast/" + zone.id + "/forecast"),
                      kAcceptGeoJson);
      // A zone without a forecast of its own is passed over.
      if (!answer.ok() && answer.http_status == kHttpNotFound) continue;
      if (!answer.ok()) {
        Failed(label + ": " + answer.detail);
        return std::nullopt;
      }
      const std::optional<ZonePeriods> periods = ReadZonePeriods(answer.body);
      if (!periods) {
        Failed(label + ": not a zone forecast");
        return std::nullopt;
      }
      std::string segment = PeriodsSegment(zone, *periods);
      if (!segment.empty()) part.segments.push_back(std::move(segment));
    }
    return part;
  }

  const IwinRequest& request_;
  BridgeContext& context_;
  SourceClient& client_;
  std::vector<ForecastZone> zones_;
  std::size_t zone_calls_ = 0;
  std::string failure_;
};

}  // namespace

BridgeResult AnswerForecast(const FetchRequest& request,
                            BridgeContext& context) {
  const auto iwin = ParseIwinRequest(request.path, request.remote_file);
  if (!iwin) return BridgeFailure(context, "not a forecast request of a state");
  // The run refers to *iwin, which lives until the end of this function.
  ForecastRun run(*iwin, context);
  if (!run.LoadZones()) return BridgeFailure(context, run.failure());
  const std::optional<std::string> page = iwin->page == IwinPage::kZoneForecast
                                              ? run.ZoneForecast()
                                              : run.Warnings();
  if (!page) return BridgeFailure(context, run.failure());
  std::string problem;
  // Reached only with a complete page, so a failed call never touches the local file.
  if (!StoreWorkFile(request.local_file, *page, &problem)) {
    return BridgeFailure(context, problem);
  }
  BridgeResult result;
  result.outcome = FetchOutcome::kDone;
  result.detail =
      std::string(iwin->page == IwinPage::kZoneForecast ? "zone forecast of "
                                                        : "warnings of ") +
      iwin->state;
  return result;
}

}  // namespace zephlow::companion::bridge
