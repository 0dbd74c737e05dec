#include "companion/bridge/conditions/conditions_answer.h"

#include <algorithm>
#include <chrono>

#include "companion/almanac/almanac.h"
#include "companion/bridge/places/conditions_query.h"
#include "companion/bridge/conditions/conditions_values.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/conditions/metar_reader.h"
#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/conditions/open_meteo_reader.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/work_file.h"

namespace zephlow::companion::bridge {
namespace {

constexpr std::size_t kStationsKept = 5;
constexpr std::size_t kStationsTried = 3;
constexpr long kHttpNotFound = 404;
constexpr long kHttpNoContent = 204;
// A call to the weather service gets at most a third of the time left (and
// no more than this), so a stalled call leaves time for the next station
// and for Open-Meteo.
constexpr std::chrono::milliseconds kWeatherServiceCallLimit{8000};

// How one source's part of an answer went.
enum class Step { kGot, kNone, kFailed };

bool Fresh(const Observation& observation, std::time_t now) {
  return observation.HasTemperature() && observation.time > 0 &&
         now - observation.time <= kStaleObservationSeconds &&
         observation.time - now <= kStaleObservationSeconds;
}

class ConditionsRun {
 public:
  ConditionsRun(const Place& place, BridgeContext& context)
      : place_(place), context_(context), client_(*context.client) {}

  // The observation, or nothing with failure_ set.
  std::optional<Observation> Observe() {
    Observation observation;
    Step step = Step::kNone;
    if (place_.kind == PlaceKind::kForeign) {
      if (IsIcaoId(place_.icao)) step = FromMetar(&observation);
    } else {
      step = FromWeatherService(&observation);
    }
    if (step == Step::kFailed) return std::nullopt;
    if (step == Step::kNone && FromOpenMeteo(&observation) != Step::kGot) {
      return std::nullopt;
    }
    return observation;
  }

  // The zone of the place's clock: the weather service's, else the table's.
  std::string Zone() const {
    if (IsKnownTimeZone(facts_.time_zone)) return facts_.time_zone;
    if (IsKnownTimeZone(place_.time_zone)) return place_.time_zone;
    return "UTC";
  }

  // Why the answer failed, with what was passed over on the way.
  std::string failure() const {
    return passed_over_.empty() ? failure_
                                : failure_ + " (passed over: " + passed_over_ +
                                      ")";
  }

 private:
  Step Failed(std::string why) {
    failure_ = std::move(why);
    return Step::kFailed;
  }

  // A source in trouble of its own (a 5xx, no answer in time): the next
  // one is asked, and the log says what was passed over.
  void PassOver(const std::string& why) {
    if (!passed_over_.empty()) passed_over_ += ", ";
    passed_over_ += why;
  }

  std::string Nws(std::string_view path) const {
    return SourceUrl(context_.sources.nws_api, path);
  }

  SourceAnswer AskWeatherService(std::string label, std::string_view path) {
    return client_.Get(std::move(label), Nws(path), kAcceptGeoJson,
                       kMaxSourceBodyBytes,
                       std::min(kWeatherServiceCallLimit, client_.TimeLeft() / 3));
  }

  // The point's facts from the cache, else from /points and its station
  // list (then cached). A point the service does not cover (its 404) is
  // kept as such, so it costs no call next time either; an answer without
  // a usable station list is used this once but not kept. kNone: the
  // service is in trouble (a 5xx, no answer in time), Open-Meteo stands in.
  Step LoadFacts() {
    if (auto cached = LoadPointFacts(context_.cache_dir, place_.latitude,
                                     place_.longitude, context_.now)) {
      facts_ = std::move(*cached);
      return Step::kGot;
    }
    const SourceAnswer point = AskWeatherService(
        "nws points", PointPath(place_.latitude, place_.longitude));
    if (!point.ok()) {
      if (point.ServerTrouble()) {
        PassOver("nws points: " + point.detail);
        return Step::kNone;
      }
      if (point.http_status != kHttpNotFound) {
        return Failed("nws points: " + point.detail);
      }
      facts_ = PointFacts{};
      facts_.covered = false;
    } else {
      auto parsed = ParsePoint(point.body);
      if (!parsed) return Failed("nws points: not a point answer");
      facts_ = std::move(*parsed);
      if (!facts_.covered) return Step::kGot;  // no stations named: not kept
      const SourceAnswer list =
          AskWeatherService("nws stations", facts_.stations_path);
      if (!list.ok()) {
        if (list.ServerTrouble()) {
          PassOver("nws stations: " + list.detail);
          return Step::kNone;
        }
        return Failed("nws stations: " + list.detail);
      }
      auto stations = ParseStationList(list.body, kStationsKept);
      if (!stations) return Failed("nws stations: not a station list");
      facts_.stations = std::move(*stations);
    }
    facts_.fetched = context_.now;
    SavePointFacts(context_.cache_dir, place_.latitude, place_.longitude,
                   facts_);
    return Step::kGot;
  }

  Step FromWeatherService(Observation* observation) {
    const Step facts = LoadFacts();
    if (facts != Step::kGot) return facts;
    std::size_t tried = 0;
    for (const std::string& station : facts_.stations) {
      if (tried++ == kStationsTried) break;
      const std::string label = "nws observation " + station;
      const SourceAnswer answer =
          AskWeatherService(label, LatestObservationPath(station));
      if (!answer.ok()) {
        // A station that keeps no observations answers 404, one in trouble
        // a 5xx or nothing in time: ask the next, as for a stale one.
        if (answer.http_status == kHttpNotFound) continue;
        if (answer.ServerTrouble()) {
          PassOver(label + ": " + answer.detail);
          continue;
        }
        return Failed(label + ": " + answer.detail);
      }
      auto parsed = ParseNwsObservation(answer.body);
      if (!parsed) return Failed(label + ": not an observation");
      if (!Fresh(*parsed, context_.now)) continue;
      parsed->source = "nws " + station;
      *observation = std::move(*parsed);
      return Step::kGot;
    }
    return Step::kNone;
  }

  Step FromMetar(Observation* observation) {
    const std::string label = "metar " + place_.icao;
    const SourceAnswer answer =
        client_.Get(label,
                    SourceUrl(context_.sources.aviation_weather_api,
                              MetarPath(place_.icao)),
                    kAcceptJson);
    if (!answer.ok()) return Failed(label + ": " + answer.detail);
    if (answer.http_status == kHttpNoContent) return Step::kNone;
    Observation report;
    switch (ParseMetar(answer.body, &report)) {
      case MetarAnswer::kMalformed:
        return Failed(label + ": not a METAR answer");
      case MetarAnswer::kNoReport:
        return Step::kNone;
      case MetarAnswer::kReport:
        break;
    }
    if (!Fresh(report, context_.now)) return Step::kNone;
    *observation = std::move(report);
    return Step::kGot;
  }

  Step FromOpenMeteo(Observation* observation) {
    const SourceAnswer answer = client_.Get(
        "open-meteo",
        SourceUrl(context_.sources.open_meteo_api,
                  OpenMeteoCurrentPath(place_.latitude, place_.longitude)),
        kAcceptJson);
    if (!answer.ok()) return Failed("open-meteo: " + answer.detail);
    auto parsed = ParseOpenMeteoCurrent(answer.body);
    if (!parsed) return Failed("open-meteo: not a forecast answer");
    if (!parsed->HasTemperature()) return Failed("open-meteo: no temperature");
    if (parsed->time == 0) parsed->time = context_.now;
    *observation = std::move(*parsed);
    return Step::kGot;
  }

  const Place& place_;
  BridgeContext& context_;
  SourceClient& client_;
  PointFacts facts_;
  std::string failure_;
  std::string passed_over_;
};

}  // namespace

ConditionsPage BuildConditionsPage(const Place& place,
                                   const Observation& observation,
                                   std::string_view zone, std::time_t now) {
  ConditionsPage page;
  page.place = place.text;
  const LocalMoment observed =
      LocalMomentOrUtc(observation.time != 0 ? observation.time : now, zone);
  // The zone goes with the time where the twelve characters hold both;
  // the sun and moon lines always carry it.
  std::string time = ClockText(observed.hour, observed.minute);
  if (time.size() + 1 + observed.zone.size() <= kMaxObservedTime) {
    time += " " + observed.zone;
  }
  page.observed_time = time;
  page.observed_date = DateText(observed.year, observed.month, observed.day);
  page.temperature =
      TemperatureText(observation.temperature_c, observation.temperature_f);
  page.humidity = HumidityText(observation.humidity_percent);
  page.wind = WindText(observation.wind_direction_deg,
                       observation.wind_variable, observation.wind_mph);
  page.pressure = PressureText(observation.pressure_inhg);
  page.sky = observation.sky ? SkyText(*observation.sky) : kNotAvailable;
  page.visibility = VisibilityText(observation.visibility_miles);

  const LocalMoment today = LocalMomentOrUtc(now, zone);
  const almanac::DayEvents events = almanac::ComputeDayEvents(
      place.latitude, place.longitude, today.year, today.month, today.day,
      static_cast<double>(today.utc_offset_seconds) / 3600.0);
  page.sunrise = EventTimeText(events.sunrise, today.zone);
  page.sunset = EventTimeText(events.sunset, today.zone);
  page.moon_rise = EventTimeText(events.moonrise, today.zone);
  page.moon_set = EventTimeText(events.moonset, today.zone);
  page.moon_phase = events.phase.empty() ? kNotAvailable : events.phase;
  return page;
}

BridgeResult AnswerConditions(const FetchRequest& request,
                              BridgeContext& context) {
  const auto query = ParseConditionsQuery(request.path, request.remote_file);
  if (!query) return BridgeFailure(context, "not a conditions request");
  const auto place = FindPlace(*query);
  if (!place) return BridgeFailure(context, "unknown place");

  ConditionsRun run(*place, context);
  const auto observation = run.Observe();
  if (!observation) return BridgeFailure(context, run.failure());

  const ConditionsPage page =
      BuildConditionsPage(*place, *observation, run.Zone(), context.now);
  std::string problem;
  const auto text = ConditionsFileText(page, &problem);
  if (!text) return BridgeFailure(context, "cannot write the page: " + problem);
  if (!StoreWorkFile(request.local_file, *text, &problem)) {
    return BridgeFailure(context, problem);
  }
  BridgeResult result;
  result.outcome = FetchOutcome::kDone;
  result.detail = place->text + " from " + observation->source;
  return result;
}

}  // namespace zephlow::companion::bridge
