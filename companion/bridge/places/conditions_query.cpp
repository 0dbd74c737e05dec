/*
 * Sorts a conditions request into one of three place kinds by its prefix, and looks the place up
 * in the table for that kind. ParseConditionsQuery fills only the fields of the kind it found, and
 * FindPlace reads just those. Parsing checks the form of the request; whether the place exists is
 * settled by the lookup.
 */
#include "companion/bridge/places/conditions_query.h"

namespace zephlow::companion::bridge {
namespace {

constexpr std::string_view kUsPrefix = "/US/";
constexpr std::string_view kForeignPrefix = "/global/stations/";
constexpr std::string_view kZipPrefix =
    "/cgi-bin/findweather/getForecast?query=";
constexpr std::string_view kPageSuffix = ".html";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "<name>.html" with a name that holds no "/".
std::optional<std::string> PageName(std::string_view rest) {
  // The size test refuses a bare ".html" and keeps the subtraction after it from wrapping.
  if (rest.size() <= kPageSuffix.size() ||
      rest.substr(rest.size() - kPageSuffix.size()) != kPageSuffix) {
    return std::nullopt;
  }
  rest.remove_suffix(kPageSuffix.size());
  if (rest.find('/') != std::string_view::npos) return std::nullopt;
  return std::string(rest);
}

}  // namespace

std::optional<ConditionsQuery> ParseConditionsQuery(
    std::string_view path, std::string_view remote_file) {
  std::string target;
  // Path and file are joined before matching because the zip prefix runs across both. A missing
  // first slash is supplied, so "US/IL/" and "Chicago.html" become "/US/IL/Chicago.html".
  if (path.empty() || path.front() != '/') target = "/";
  target += path;
  target += remote_file;
  const std::string_view t = target;

  ConditionsQuery query;
  if (StartsWith(t, kZipPrefix)) {
    query.kind = PlaceKind::kZip;
    // Taken as it stands, even when empty; FindZipPlace insists on five digits.
    query.zip = std::string(t.substr(kZipPrefix.size()));
    return query;
  }
  if (StartsWith(t, kForeignPrefix)) {
    const auto number = PageName(t.substr(kForeignPrefix.size()));
    if (!number) return std::nullopt;
    query.kind = PlaceKind::kForeign;
    query.station = *number;
    return query;
  }
  if (StartsWith(t, kUsPrefix)) {
    const std::string_view rest = t.substr(kUsPrefix.size());
    const std::size_t slash = rest.find('/');
    // In "IL/Chicago.html" the slash is at 2, giving region "IL" and page "Chicago.html". An empty
    // region is refused here, and a further slash by PageName.
    if (slash == 0 || slash == std::string_view::npos) return std::nullopt;
    const auto city = PageName(rest.substr(slash + 1));
    if (!city) return std::nullopt;
    query.kind = PlaceKind::kUsCity;
    query.region = std::string(rest.substr(0, slash));
    query.city = *city;
    return query;
  }
  return std::nullopt;
}

std::optional<Place> FindPlace(const ConditionsQuery& query) {
  switch (query.kind) {
    case PlaceKind::kUsCity:
      return FindUsCity(query.region, query.city);
    case PlaceKind::kZip:
      return FindZipPlace(query.zip);
    case PlaceKind::kForeign:
      return FindForeignStation(query.station);
  }
  return std::nullopt;
}

}  // namespace zephlow::companion::bridge
