/*
 * Turns the service's JSON into PlaceAlert records. ReadActiveAlerts walks the features and takes
 * each member through small helpers that turn a missing one into an empty value, so one incomplete
 * message does not cost the others.
 */
#include "companion/bridge/alerts/alerts_reader.h"

#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"

namespace zephlow::companion::bridge {
namespace {

// A missing member and an empty one look the same to the caller.
std::string TextOr(const Json& object, std::string_view key) {
  return TextField(object, key).value_or("");
}

// Both a missing member and a text that ParseIsoTime cannot read give nothing.
std::optional<std::time_t> TimeOf(const Json& object, std::string_view key) {
  const std::optional<std::string> text = TextField(object, key);
  if (!text) return std::nullopt;
  return ParseIsoTime(*text);
}

// Entries without an identifier are skipped, and a missing or odd "references" gives an empty
// list.
std::vector<std::string> References(const Json& properties) {
  std::vector<std::string> ids;
  const Json* references = Field(properties, "references");
  if (references == nullptr || !references->is_array()) return ids;
  for (const Json& reference : *references) {
    if (auto id = TextField(reference, "identifier"); id && !id->empty()) {
      ids.push_back(std::move(*id));
    }
  }
  return ids;
}

}  // namespace

std::optional<std::vector<PlaceAlert>> ReadActiveAlerts(std::string_view body) {
  const Json document = ParseJson(body);
  const Json* features = Field(document, "features");
  // Nothing here means the body is no alert collection; an empty "features" array gives an empty
  // list instead, which AnswerAlerts treats as success.
  if (features == nullptr || !features->is_array()) return std::nullopt;
  std::vector<PlaceAlert> alerts;
  for (const Json& feature : *features) {
    const Json* properties = Field(feature, "properties");
    if (properties == nullptr || !properties->is_object()) continue;
    const std::string status = TextOr(*properties, "status");
    // A message without a status is kept; one with a status must say exactly "Actual", capital
    // included.
    if (!status.empty() && status != "Actual") continue;
    PlaceAlert alert;
    alert.id = TextOr(*properties, "id");
    if (alert.id.empty()) continue;
    alert.event = TextOr(*properties, "event");
    alert.severity = TextOr(*properties, "severity");
    alert.urgency = TextOr(*properties, "urgency");
    alert.headline = TextOr(*properties, "headline");
    alert.areas = TextOr(*properties, "areaDesc");
    alert.message_type = TextOr(*properties, "messageType");
    alert.onset = TimeOf(*properties, "onset");
    // This also steps in when "onset" is present but cannot be read as a time.
    if (!alert.onset) alert.onset = TimeOf(*properties, "effective");
    alert.expires = TimeOf(*properties, "expires");
    // Left empty when the hazard has no stated end; AlertsFileText puts the expiry in its place,
    // so the two stay distinct in this record.
    alert.ends = TimeOf(*properties, "ends");
    alert.references = References(*properties);
    // Alerts are not merged: an update and an earlier message it references both stay if the
    // answer lists both.
    alerts.push_back(std::move(alert));
  }
  return alerts;
}

// Latitude goes first, the reverse of the coordinate order inside GeoJSON.
std::string AlertsPointPath(double latitude, double longitude) {
  return "/alerts/active?point=" + CoordinateText(latitude) + "," +
         CoordinateText(longitude);
}

}  // namespace zephlow::companion::bridge
