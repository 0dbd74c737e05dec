// A preset is kept only as its caption, the line the Get Stats menu shows.
// These two pure functions turn the location state into a caption and a
// caption back into the location state.
//
//   US       "Muscle_Shoals, AL"            SelectedCity, ", ", SelectedRegion
//   foreign  "Banff, Canada (O)"            page place text, " (O)"
//   zip      "35661 - Muscle Shoals, AL"    ZipQuery, " - ", city part of the
//                                           place text, ", ", region code
//
// A foreign page's place text reads "<city with blanks for _>, <country>"
// with the country as its region code names it (Canada, France, Peru,
// United Kingdom), so its caption reads back as the catalogue city and its
// foreign region code, and the station lookup finds the same station again.
#pragma once

#include <optional>
#include <string>

#include "settings/session.h"

namespace zephlow::locations {

inline constexpr char kNoneSelected[] = "(none selected)";
inline constexpr char kForeignSuffix[] = " (O)";
// SelectedRegion of a zip place whose state has no region code: not empty,
// so the refresh fetches it (the zip request does not use it).
inline constexpr char kZipRegionPlaceholder[] = ".";

struct PresetCaption {
  std::string caption;
  // Zip form only: the region code of the place text's state part (empty
  // when the lookup knows it not); the save step puts it in SelectedRegion.
  std::optional<std::string> zip_region;
};

// The caption of the current location: the form follows ZipQuery and
// SelectedRegion; PagePlaceText is the place text the parser kept.
PresetCaption BuildPresetCaption(const settings::Session& session);

struct RecalledLocation {
  std::string ZipQuery;
  std::string SelectedCity;
  std::string SelectedRegion;
};

// The location state a caption stands for.
//   - A caption that starts with a digit and holds no "(" is a zip caption:
//     ZipQuery is its first 5 characters.
//   - Zip (ZipQuery of 2 or more): SelectedCity is the zip; SelectedRegion
//     the region code after the last ", " when there is one, else ".", so
//     the forecast and warnings still have a state.
//   - Otherwise SelectedCity is the text before the first comma with blanks
//     as "_", SelectedRegion the text after the comma and its blank,
//     trimmed. A caption without a comma gives an empty SelectedRegion, so
//     the refresh asks for a location.
RecalledLocation RecallPresetCaption(const std::string& caption);

}  // namespace zephlow::locations
