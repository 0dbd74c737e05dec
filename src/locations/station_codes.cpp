/*
 * Finds a station number by region table, matching city names before numbers, and stores it in the
 * session.
 */
#include "locations/station_codes.h"

namespace zephlow::locations {

std::optional<std::string> FindStationCode(std::string_view region,
                                           std::string_view city) {
  for (const StationTable& table : StationTables()) {
    if (table.region_code != region) continue;
    for (const StationRow& row : table.rows) {
      if (row.city == city) return std::string(row.number);
    }
    // An empty city would otherwise match a row without a number and return an empty code instead
    // of "n/a".
    if (!city.empty()) {
      for (const StationRow& row : table.rows) {
        if (row.number == city) return std::string(city);
      }
    }
    return std::string(kNoStation);
  }
  return std::nullopt;
}

void LookupStationCode(settings::Session& session) {
  if (auto code = FindStationCode(session.SelectedRegion, session.SelectedCity)) {
    session.StationCode = *code;
  }
}

}  // namespace zephlow::locations
