// What kind of place the location state names, tested in this order: a zip
// code when ZipQuery has 2 or more characters; foreign when the first "(" of
// SelectedRegion stands after its first character; US otherwise.
#pragma once

#include <string_view>

namespace zephlow::locations {

enum class LocationKind { kZip, kForeign, kUs };

// True for "Canada (O)" and the like; false for "(O)" and for "AL".
inline bool IsForeignRegionCode(std::string_view region) {
  const auto paren = region.find('(');
  return paren != std::string_view::npos && paren > 0;
}

inline LocationKind KindOfLocation(std::string_view zip_query,
                                   std::string_view region) {
  if (zip_query.size() >= 2) return LocationKind::kZip;
  if (IsForeignRegionCode(region)) return LocationKind::kForeign;
  return LocationKind::kUs;
}

}  // namespace zephlow::locations
