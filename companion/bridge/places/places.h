// The place behind a request: its position, time zone and place text,
// from the built-in tables (place_tables.h). The weather sources are asked
// by position (or by ICAO identifier), never by the catalogue's station
// number, which today's lists give to other stations.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

enum class PlaceKind { kUsCity, kZip, kForeign };

struct Place {
  PlaceKind kind = PlaceKind::kUsCity;
  // The place text of the file's title: "Baton Rouge, Lousiana",
  // "Sheffield, Alabama", "Banff, Canada".
  std::string text;
  double latitude = 0;
  double longitude = 0;
  std::string time_zone;  // IANA name from the table
  std::string icao;       // a foreign station's, when it has one
  std::string state;      // a US place's state code ("IL")
};

// The fields of one CSV line ("..." quotes a field; "" in it is one ").
std::vector<std::string> SplitCsvLine(std::string_view line);

// A catalogue city: `region` ("IL") and `city` as the catalogue writes it,
// where a blank and "_" count as the same ("Broken Bow", "Broken_Bow").
std::optional<Place> FindUsCity(std::string_view region, std::string_view city);

// A five-digit zip code of the zip table.
std::optional<Place> FindZipPlace(std::string_view zip);

// A foreign station by its catalogue number ("71122", leading zeros kept).
std::optional<Place> FindForeignStation(std::string_view number);

// A US state's or territory's name for a code: the catalogue's spelling
// where the catalogue has the state ("LA" is "Lousiana"), else the state's
// own name ("KS" is "Kansas"); empty for an unknown code.
std::string StateName(std::string_view code);

// The state's or territory's own name ("LA" is "Louisiana"); empty for an
// unknown code.
std::string OwnStateName(std::string_view code);

}  // namespace zephlow::companion::bridge
