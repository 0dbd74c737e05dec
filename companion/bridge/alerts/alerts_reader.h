// Reading the weather service's active alerts (/alerts/active?point=...):
// a GeoJSON FeatureCollection whose features' properties hold one CAP
// message each. Pure: text in, alerts out.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

struct PlaceAlert {
  std::string id;  // the CAP identifier ("urn:oid:2.49.0.1.840.0...")
  std::string event;
  std::string severity;  // Extreme, Severe, Moderate, Minor, Unknown
  std::string urgency;   // Immediate, Expected, Future, Past, Unknown
  std::string headline;
  std::string areas;
  std::string message_type;            // Alert, Update, Cancel
  std::optional<std::time_t> onset;    // onset, else effective
  std::optional<std::time_t> expires;  // of the message
  std::optional<std::time_t> ends;     // of the hazard; often null
  // The identifiers of the earlier messages this one updates or cancels.
  std::vector<std::string> references;
};

// The alerts in the order of the answer, or nothing when `body` is not an
// alert collection. Test, exercise and system messages, and features with
// no identifier, are left out.
std::optional<std::vector<PlaceAlert>> ReadActiveAlerts(std::string_view body);

// "/alerts/active?point=41.85,-87.65": at most four decimals.
std::string AlertsPointPath(double latitude, double longitude);

}  // namespace zephlow::companion::bridge
