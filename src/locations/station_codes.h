// The conditions service knows foreign places only by their five-digit
// station number. One table per foreign region code turns a catalogue city
// into its number (leading zeros kept).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/session.h"

namespace zephlow::locations {

struct StationRow {
  std::string_view city;
  std::string_view number;  // five digits; empty for "Bella_Coola_Arpt"
};

struct StationTable {
  std::string_view region_code;  // "Canada (O)", "France (O)", ...
  std::span<const StationRow> rows;
};

// The four tables in lookup order (station_tables_data.cpp, generated).
std::span<const StationTable> StationTables();

inline constexpr char kNoStation[] = "n/a";

// The station number for `city` under `region`:
//   - nullopt when `region` is none of the four foreign region codes;
//   - the row's number (possibly empty) for a city of the table;
//   - `city` itself when it already is a non-empty station number of the
//     table: after a foreign request SelectedCity holds the number, and the
//     timed refresh must find the same station again;
//   - "n/a" otherwise.
std::optional<std::string> FindStationCode(std::string_view region,
                                           std::string_view city);

// StationCode <- FindStationCode(SelectedRegion, SelectedCity); left as it
// was when the region has no table.
void LookupStationCode(settings::Session& session);

}  // namespace zephlow::locations
