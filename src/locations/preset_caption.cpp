#include "locations/preset_caption.h"

#include <algorithm>

#include "locations/catalogue.h"
#include "locations/location_kind.h"

namespace zephlow::locations {
namespace {

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

PresetCaption BuildPresetCaption(const settings::Session& session) {
  const std::string& place = session.PagePlaceText;
  switch (KindOfLocation(session.ZipQuery, session.SelectedRegion)) {
    case LocationKind::kZip: {
      const auto comma = place.find(',');
      // Without a comma, substr takes the whole text as the city and the region stays empty.
      std::string city = place.substr(0, comma);
      std::string region;
      if (comma != std::string::npos) {
        region = ZipRegionCode(TrimBlanks(place.substr(comma + 1)));
      }
      // With zip 35203, place "Birmingham, Alabama" and code "AL" this gives "35203 - Birmingham,
      // AL".
      return {session.ZipQuery + " - " + city + ", " + region, region};
    }
    case LocationKind::kForeign:
      return {place + kForeignSuffix, std::nullopt};
    case LocationKind::kUs:
      break;
  }
  return {session.SelectedCity + ", " + session.SelectedRegion, std::nullopt};
}

RecalledLocation RecallPresetCaption(const std::string& caption) {
  RecalledLocation location;
  if (!caption.empty() && IsDigit(caption.front()) &&
      caption.find('(') == std::string::npos) {
    location.ZipQuery = caption.substr(0, 5);
  }
  if (location.ZipQuery.size() >= 2) {
    location.SelectedCity = location.ZipQuery;
    const auto last = caption.rfind(", ");
    std::string region;
    if (last != std::string::npos) region = TrimBlanks(caption.substr(last + 2));
    location.SelectedRegion = region.empty() ? kZipRegionPlaceholder : region;
    return location;
  }
  const auto comma = caption.find(',');
  location.SelectedCity = caption.substr(0, comma);
  std::replace(location.SelectedCity.begin(), location.SelectedCity.end(), ' ',
               '_');
  if (comma != std::string::npos && comma + 2 <= caption.size()) {
    location.SelectedRegion = TrimBlanks(caption.substr(comma + 2));
  }
  return location;
}

}  // namespace zephlow::locations
