// The built-in catalogue of places: four country groups, their states,
// provinces and countries, and the cities of each. A text is at once what
// the lists show and what is stored and compared: nothing is trimmed,
// re-cased or translated ("Bloomington " keeps its final blank).
//
// FillStateList and FillCityList fill the location dialog's lists from it;
// a pick in the state list sets SelectedRegion at once.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "settings/session.h"

namespace zephlow::locations {

// A second-level entry: a US state, a Canadian province or territory, or a
// country. It has a region code and cities, or neither.
struct CatalogueEntry {
  std::string_view name;
  std::string_view region_code;  // "AL", "Canada (O)"; empty without cities
  std::span<const std::string_view> cities;
};

struct CountryGroup {
  std::string_view name;  // "Canada", "Europe", "South America", "USA"
  std::span<const CatalogueEntry> entries;
};

// The groups in their order (catalogue_data.cpp, generated).
std::span<const CountryGroup> CountryGroups();

// The 41 US entries with their two-letter codes, in catalogue order.
std::span<const CatalogueEntry> UsStates();

// The entry with cities whose name equals `entry` exactly, whatever its
// group; nullptr for an entry without cities or any other text.
const CatalogueEntry* FindEntryWithCities(std::string_view entry);

// The region code of a zip page's state part: looked up among the 41 US
// entries and "Alberta", "Peru" and "United_Kingdom", exactly; empty for
// anything else.
std::string ZipRegionCode(std::string_view state_part);

// The three things the dialog's combo boxes offer.
class ListControl {
 public:
  virtual ~ListControl() = default;
  // Removes every entry and the edit field's text.
  virtual void Clear() = 0;
  virtual void SetEditText(const std::string& text) = 0;
  virtual void Append(const std::string& text) = 0;
};

inline constexpr char kClickHereText[] = "Click here -->";
inline constexpr char kNoStatesText[] = "No states available yet";
inline constexpr char kNoCitiesText[] = "No cities available yet";

// Lists the entries of `group`; an unknown group empties SelectedRegion and
// shows "No states available yet". The city list is not touched.
void FillStateList(const std::string& group, ListControl& list,
                   settings::Session& session);

// Lists the cities of `entry` and sets SelectedRegion to its code; an entry
// without cities (or any other text) empties SelectedRegion and shows
// "No cities available yet".
void FillCityList(const std::string& entry, ListControl& list,
                  settings::Session& session);

}  // namespace zephlow::locations
