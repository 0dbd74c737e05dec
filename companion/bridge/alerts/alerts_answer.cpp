/*
 * Answers one alerts request in a fixed sequence: parse the query, find the place, settle its zone
 * and clock, ask the weather service once, store the text. A step that fails returns through
 * BridgeFailure, and nothing is stored until the service's answer has been read as an alert list.
 */
#include "companion/bridge/alerts/alerts_answer.h"

#include "companion/bridge/alerts/alerts_file.h"
#include "companion/bridge/alerts/alerts_reader.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/places/conditions_query.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/work_file.h"

namespace zephlow::companion::bridge {

BridgeResult AnswerAlerts(const FetchRequest& request, BridgeContext& context) {
  const auto query = ParseConditionsQuery(request.path, request.remote_file);
  if (!query) return BridgeFailure(context, "not an alerts request of a place");
  if (query->kind == PlaceKind::kForeign) {
    return BridgeFailure(context, "no alerts for a place outside the US");
  }
  const auto place = FindPlace(*query);
  if (!place) return BridgeFailure(context, "unknown place");

  AlertsFile file;
  file.place = place->text;
  file.state = place->state;
  // The table's clock goes in first, and the cached one replaces it below only if the system knows
  // it. This must be settled before AlertsFileText, which writes the alerts' times on this clock.
  file.time_zone = IsKnownTimeZone(place->time_zone) ? place->time_zone : "UTC";
  // A cache miss is no failure: the zone stays empty and the request goes on.
  if (const auto facts = LoadPointFacts(context.cache_dir, place->latitude,
                                        place->longitude, context.now)) {
    file.zone = facts->forecast_zone;
    if (IsKnownTimeZone(facts->time_zone)) file.time_zone = facts->time_zone;
  }

  const std::string label = "nws alerts point";
  const SourceAnswer answer = context.client->Get(
      label,
      SourceUrl(context.sources.nws_api,
                AlertsPointPath(place->latitude, place->longitude)),
      kAcceptGeoJson);
  if (!answer.ok()) return BridgeFailure(context, label + ": " + answer.detail);
  auto alerts = ReadActiveAlerts(answer.body);
  // Only an unreadable answer fails here. An empty list is a good answer and still stores a file,
  // logged as "0 alerts at" the place.
  if (!alerts) return BridgeFailure(context, label + ": not an alert list");
  file.alerts = std::move(*alerts);

  std::string problem;
  if (!StoreWorkFile(request.local_file, AlertsFileText(file), &problem)) {
    return BridgeFailure(context, problem);
  }
  BridgeResult result;
  result.outcome = FetchOutcome::kDone;
  result.detail =
      std::to_string(file.alerts.size()) + " alerts at " + place->text;
  return result;
}

}  // namespace zephlow::companion::bridge
