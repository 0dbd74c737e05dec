// Reading api.weather.gov: a point's facts (/points/{lat},{lon}), its
// station list (the gridpoint's /stations) and a station's latest
// observation (/stations/{id}/observations/latest). Quantities come as
// {unitCode, value} in SI units with null for what a sensor did not report.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/conditions/observation.h"

namespace zephlow::companion::bridge {

// What does not change at a point; kept in the cache (point_cache.h). The
// forecast zone, county and grid serve the forecast and warnings too.
struct PointFacts {
  // false: the service has no point here (404), or no stations for it.
  bool covered = true;
  std::string time_zone;      // "America/New_York"
  std::string forecast_zone;  // "FLZ015"
  std::string county;         // "FLC037"
  std::string cwa;            // forecast office: "TAE"
  std::string grid_id;
  int grid_x = 0;
  int grid_y = 0;
  std::string radar_station;          // "KTLH"
  std::string stations_path;          // the station list, at the service's base
  std::vector<std::string> stations;  // identifiers, nearest first
  std::time_t fetched = 0;
};

// "41.85", "-85": at most four decimals, as /points wants them.
std::string CoordinateText(double degrees);

// "/points/30,-85".
std::string PointPath(double latitude, double longitude);

// "/stations/KMDW/observations/latest".
std::string LatestObservationPath(std::string_view station);

// A plain station identifier ("KMDW", "0V4"), safe in a path.
bool IsStationId(std::string_view id);

// The facts of a /points answer (stations not yet filled in; not covered
// when it names no station list); nothing when it is not such an answer.
std::optional<PointFacts> ParsePoint(std::string_view body);

// The identifiers of a station list, nearest first, at most `limit`;
// nothing when it is not such an answer.
std::optional<std::vector<std::string>> ParseStationList(std::string_view body,
                                                         std::size_t limit);

// A latest observation; nothing when it is not one. Missing values stay
// empty; the time is 0 when the answer has none.
std::optional<Observation> ParseNwsObservation(std::string_view body);

}  // namespace zephlow::companion::bridge
