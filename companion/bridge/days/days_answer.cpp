/*
 * Answers a request for the days file: finds the place, gets its days from the weather service or
 * from Open-Meteo, adds the sun times and stores the text in the requested local file. DaysRun
 * holds the state of one answer. Its steps fill in the point facts, the days and a failure or
 * note, and the Step they return tells the caller to go on, to turn to Open-Meteo or to stop. The
 * zone depends on what those steps have loaded, so it is asked for only after them. Failures leave
 * through BridgeFailure with their reason.
 */
#include "companion/bridge/days/days_answer.h"

#include "companion/bridge/days/days_builder.h"
#include "companion/bridge/days/days_file.h"
#include "companion/bridge/days/nws_forecast_reader.h"
#include "companion/bridge/days/open_meteo_days_reader.h"
#include "companion/bridge/days/zone_clock.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/work_file.h"

namespace zephlow::companion::bridge {
namespace {

constexpr long kHttpNotFound = 404;
constexpr long kHttpServerErrors = 500;

// How the weather service's part went: its days, none (ask Open-Meteo), or
// a failure that ends the answer.
enum class Step { kGot, kNone, kFailed };

// Folds only A to Z, whatever the locale; other bytes must be equal as they stand.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// An answer the weather service gives when it has no forecast to give
// today: Open-Meteo stands in.
bool ServiceHasNone(const SourceAnswer& answer) {
  // A 404 or a 503 lets Open-Meteo stand in; another refusal, such as 403, does not and ends the
  // answer.
  return answer.http_status == kHttpNotFound ||
         answer.http_status >= kHttpServerErrors;
}

// Serves one answer: Forecast() moves the days out, so it is to be called once. The place and the
// context are held by reference and must outlive the run, and context.client must be set, as the
// constructor dereferences it.
class DaysRun {
 public:
  DaysRun(const Place& place, BridgeContext& context)
      : place_(place), context_(context), client_(*context.client) {}

  // The days, or nothing with failure_ set.
  std::optional<DaysForecast> Forecast() {
    if (place_.kind != PlaceKind::kForeign) {
      // Only kNone leads on to Open-Meteo. A failure returns at once, so a broken connection to
      // the weather service is reported and not covered up by the other source.
      const Step step = FromWeatherService();
      if (step == Step::kFailed) return std::nullopt;
      if (step == Step::kGot) return std::move(days_);
    }
    // FromOpenMeteo never returns kNone, so anything but kGot means that failure_ is set.
    if (FromOpenMeteo() != Step::kGot) return std::nullopt;
    return std::move(days_);
  }

  // The place's clock: the weather service's zone, the table's, Open-Meteo's.
  std::string Zone() const {
    // The first name that IsKnownTimeZone accepts wins. LoadGrid fills the first and FromOpenMeteo
    // the last, so the result can change during a run. The point's zone still comes first when
    // Open-Meteo gives the days.
    for (const std::string* zone :
         {&facts_.time_zone, &place_.time_zone, &open_meteo_zone_}) {
      if (IsKnownTimeZone(*zone)) return *zone;
    }
    return "UTC";
  }

  const std::string& failure() const { return failure_; }

  // Why the weather service was passed over, for the log ("nws hourly:
  // ForecastGridExpired"); empty when it was not.
  const std::string& note() const { return note_; }

 private:
  Step Failed(std::string why) {
    failure_ = std::move(why);
    return Step::kFailed;
  }

  // A source's answer that failed: the end of the answer, or kNone where
  // the weather service has nothing and Open-Meteo can stand in.
  Step FailedCall(const std::string& label, const SourceAnswer& answer) {
    // Without a connection the answer ends here whatever http_status holds; the status counts only
    // for other outcomes.
    if (answer.outcome != FetchOutcome::kNotConnected &&
        ServiceHasNone(answer)) {
      return Step::kNone;
    }
    return Failed(label + ": " + answer.detail);
  }

  std::string Nws(std::string_view path) const {
    return SourceUrl(context_.sources.nws_api, path);
  }

  // The point's grid: the cache's, else /points.
  Step LoadGrid() {
    if (auto cached = LoadPointFacts(context_.cache_dir, place_.latitude,
                                     place_.longitude, context_.now)) {
      facts_ = std::move(*cached);
      // A cached "not covered" is a full answer and saves the request. A covered entry without a
      // grid id cannot name a forecast, so the point is asked for again and the new facts replace
      // it.
      if (!facts_.covered || !facts_.grid_id.empty()) return Step::kGot;
    }
    const SourceAnswer point = client_.Get(
        "nws points", Nws(PointPath(place_.latitude, place_.longitude)),
        kAcceptGeoJson);
    if (!point.ok()) return FailedCall("nws points", point);
    auto parsed = ParsePoint(point.body);
    if (!parsed) return Failed("nws points: not a point answer");
    facts_ = std::move(*parsed);
    return Step::kGot;
  }

  // One grid forecast; kNone when the service has none to give.
  Step GetForecast(bool hourly, NwsForecast* out) {
    const std::string label = hourly ? "nws hourly" : "nws forecast";
    // The forecast office's code takes the place of a missing grid id. If no path can be made even
    // so, the service counts as having no forecast.
    const std::string path =
        NwsForecastPath(facts_.grid_id.empty() ? facts_.cwa : facts_.grid_id,
                        facts_.grid_x, facts_.grid_y, hourly);
    if (path.empty()) return Step::kNone;
    const SourceAnswer answer = client_.Get(label, Nws(path), kAcceptGeoJson);
    if (!answer.ok()) return FailedCall(label, answer);
    NwsForecastAnswer read = ReadNwsForecast(answer.body);
    switch (read.kind) {
      case NwsAnswer::kMalformed:
        return Failed(label + ": not a forecast answer");
      case NwsAnswer::kProblem:
        // The request itself succeeded, but the body reports a problem. It is kept as a note and
        // not as a failure, so the result can say why Open-Meteo was used.
        note_ = label + ": " + read.problem;
        return Step::kNone;
      case NwsAnswer::kForecast:
        break;
    }
    *out = std::move(read.forecast);
    return Step::kGot;
  }

  Step FromWeatherService() {
    const Step grid = LoadGrid();
    if (grid != Step::kGot) return grid;
    if (!facts_.covered) return Step::kNone;
    NwsForecast forecast;
    NwsForecast hourly;
    // Both forecasts are needed, the daily one first. If either is missing the service is given up
    // as a whole, and no days are built from one half.
    for (const bool is_hourly : {false, true}) {
      const Step step = GetForecast(is_hourly, is_hourly ? &hourly : &forecast);
      if (step != Step::kGot) return step;
    }
    const ZoneClock clock(Zone());
    days_ = DaysFromNws(forecast, hourly, clock, context_.now);
    if (days_.days.empty()) {
      note_ = "nws: nothing from today on";
      return Step::kNone;
    }
    return Step::kGot;
  }

  Step FromOpenMeteo() {
    const SourceAnswer answer = client_.Get(
        "open-meteo",
        SourceUrl(context_.sources.open_meteo_api,
                  OpenMeteoDaysPath(place_.latitude, place_.longitude)),
        kAcceptJson);
    if (!answer.ok()) return Failed("open-meteo: " + answer.detail);
    OpenMeteoDaysAnswer read = ReadOpenMeteoDays(answer.body);
    switch (read.kind) {
      case OpenMeteoAnswer::kMalformed:
        return Failed("open-meteo: not a forecast answer");
      case OpenMeteoAnswer::kError:
        return Failed("open-meteo: " + read.reason);
      case OpenMeteoAnswer::kForecast:
        break;
    }
    // Has to be set before Zone() is called on the next line, which may have no other zone to
    // choose.
    open_meteo_zone_ = read.forecast.time_zone;
    const ZoneClock clock(Zone());
    days_ = DaysFromOpenMeteo(read.forecast, clock, context_.now);
    if (days_.days.empty()) {
      return Failed("open-meteo: nothing from today on");
    }
    return Step::kGot;
  }

  const Place& place_;
  BridgeContext& context_;
  SourceClient& client_;
  PointFacts facts_;
  std::string open_meteo_zone_;
  DaysForecast days_;
  std::string failure_;
  std::string note_;
};

}  // namespace

std::optional<ConditionsQuery> ParseDaysQuery(std::string_view path,
                                              std::string_view remote_file) {
  if (!EqualsIgnoringCase(remote_file, kDaysRemoteFile)) return std::nullopt;
  // Drops one closing slash at most. The file name has been checked above, so the shared parser
  // gets an empty one and judges the path alone.
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return ParseConditionsQuery(path, "");
}

BridgeResult AnswerDays(const FetchRequest& request, BridgeContext& context) {
  const auto query = ParseDaysQuery(request.path, request.remote_file);
  if (!query) return BridgeFailure(context, "not a days request");
  const auto place = FindPlace(*query);
  if (!place) return BridgeFailure(context, "unknown place");

  DaysRun run(*place, context);
  auto forecast = run.Forecast();
  if (!forecast) return BridgeFailure(context, run.failure());
  forecast->place = place->text;

  std::string text;
  {
    // Taken after Forecast(), when the facts and Open-Meteo's zone are settled, so sun times and
    // text use the same zone as the days.
    const ZoneClock clock(run.Zone());
    // Must come before DaysFileText, which writes out what the forecast holds by then.
    AddSunTimes(&*forecast, place->latitude, place->longitude, clock);
    text = DaysFileText(*forecast, clock);
  }
  std::string problem;
  if (!StoreWorkFile(request.local_file, text, &problem)) {
    return BridgeFailure(context, problem);
  }
  BridgeResult result;
  result.outcome = FetchOutcome::kDone;
  result.detail = place->text + " from " + forecast->source;
  // A note can go with a success: the weather service was passed over and Open-Meteo gave the
  // days.
  if (!run.note().empty()) result.detail += " (" + run.note() + ")";
  return result;
}

}  // namespace zephlow::companion::bridge
