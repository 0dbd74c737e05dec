/*
 * Looks places up by exact text in the groups of CountryGroups() and fills the dialog's lists from
 * them. The text of a state entry is the key that FillCityList later searches for, so both must
 * stay identical. Searches run in catalogue order and the first match wins.
 */
#include "locations/catalogue.h"

#include <array>

namespace zephlow::locations {

namespace {

constexpr std::string_view kUsaGroup = "USA";

// The non-US entries that a zip page's state part may name.
constexpr std::array<std::string_view, 3> kForeignZipEntries = {
    "Alberta", "Peru", "United_Kingdom"};

}  // namespace

std::span<const CatalogueEntry> UsStates() {
  for (const CountryGroup& group : CountryGroups()) {
    if (group.name == kUsaGroup) return group.entries;
  }
  return {};
}

const CatalogueEntry* FindEntryWithCities(std::string_view entry) {
  for (const CountryGroup& group : CountryGroups()) {
    for (const CatalogueEntry& candidate : group.entries) {
      // An entry without a code is passed over even when its name matches, and the search goes on
      // through the later groups.
      if (!candidate.region_code.empty() && candidate.name == entry) {
        return &candidate;
      }
    }
  }
  return nullptr;
}

std::string ZipRegionCode(std::string_view state_part) {
  for (const CatalogueEntry& state : UsStates()) {
    if (state.name == state_part) return std::string(state.region_code);
  }
  // Only these names are accepted outside the US group; another entry yields an empty code even if
  // it has cities.
  for (std::string_view name : kForeignZipEntries) {
    if (name != state_part) continue;
    if (const CatalogueEntry* entry = FindEntryWithCities(name)) {
      return std::string(entry->region_code);
    }
  }
  return {};
}

void FillStateList(const std::string& group, ListControl& list,
                   settings::Session& session) {
  // Clear() also empties the edit field, so the text must be set after it.
  list.Clear();
  list.SetEditText(kClickHereText);
  for (const CountryGroup& candidate : CountryGroups()) {
    if (candidate.name != group) continue;
    for (const CatalogueEntry& entry : candidate.entries) {
      list.Append(std::string(entry.name));
    }
    return;
  }
  // Reached only for an unknown group; a known one returns above and leaves SelectedRegion as it
  // was.
  session.SelectedRegion.clear();
  list.Clear();
  list.SetEditText(kNoStatesText);
}

void FillCityList(const std::string& entry, ListControl& list,
                  settings::Session& session) {
  list.Clear();
  list.SetEditText(kClickHereText);
  if (const CatalogueEntry* found = FindEntryWithCities(entry)) {
    session.SelectedRegion = std::string(found->region_code);
    for (std::string_view city : found->cities) list.Append(std::string(city));
    return;
  }
  session.SelectedRegion.clear();
  list.Clear();
  list.SetEditText(kNoCitiesText);
}

}  // namespace zephlow::locations
