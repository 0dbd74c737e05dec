/*
 * Turns a two-letter state or territory code into its name by searching a fixed table.
 */
#include "companion/bridge/us_states.h"

#include <array>
#include <utility>

namespace zephlow::companion::bridge {
namespace {

// The 56 entries are the 50 states, the District of Columbia and five territories. Keep the array
// size equal to the number of rows: a larger size would compile, but leave pairs of empty strings
// at the end, and an empty code would then match one and return an empty name instead of nothing.
// The views point at string literals, so they stay valid for the whole run.
constexpr std::array<std::pair<std::string_view, std::string_view>, 56> kStates{
    {{"AK", "Alaska"},
     {"AL", "Alabama"},
     {"AR", "Arkansas"},
     {"AS", "American Samoa"},
     {"AZ", "Arizona"},
     {"CA", "California"},
     {"CO", "Colorado"},
     {"CT", "Connecticut"},
     {"DC", "District of Columbia"},
     {"DE", "Delaware"},
     {"FL", "Florida"},
     {"GA", "Georgia"},
     {"GU", "Guam"},
     {"HI", "Hawaii"},
     {"IA", "Iowa"},
     {"ID", "Idaho"},
     {"IL", "Illinois"},
     {"IN", "Indiana"},
     {"KS", "Kansas"},
     {"KY", "Kentucky"},
     {"LA", "Louisiana"},
     {"MA", "Massachusetts"},
     {"MD", "Maryland"},
     {"ME", "Maine"},
     {"MI", "Michigan"},
     {"MN", "Minnesota"},
     {"MO", "Missouri"},
     {"MP", "Northern Mariana Islands"},
     {"MS", "Mississippi"},
     {"MT", "Montana"},
     {"NC", "North Carolina"},
     {"ND", "North Dakota"},
     {"NE", "Nebraska"},
     {"NH", "New Hampshire"},
     {"NJ", "New Jersey"},
     {"NM", "New Mexico"},
     {"NV", "Nevada"},
     {"NY", "New York"},
     {"OH", "Ohio"},
     {"OK", "Oklahoma"},
     {"OR", "Oregon"},
     {"PA", "Pennsylvania"},
     {"PR", "Puerto Rico"},
     {"RI", "Rhode Island"},
     {"SC", "South Carolina"},
     {"SD", "South Dakota"},
     {"TN", "Tennessee"},
     {"TX", "Texas"},
     {"UT", "Utah"},
     {"VA", "Virginia"},
     {"VI", "U.S. Virgin Islands"},
     {"VT", "Vermont"},
     {"WA", "Washington"},
     {"WI", "Wisconsin"},
     {"WV", "West Virginia"},
     {"WY", "Wyoming"}}};

}  // namespace

// The comparison is exact, so "TX" is found and "tx" is not. The search goes through the rows one
// by one and does not depend on their alphabetical order.
std::optional<std::string> UsStateName(std::string_view code) {
  for (const auto& [state, name] : kStates) {
    if (state == code) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace zephlow::companion::bridge
