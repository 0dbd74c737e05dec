// What a conditions request asks for, in the three forms Zephlow sends:
// "/US/<ST>/" "<City>.html", "/global/stations/" "<number>.html" and
// "/cgi-bin/findweather/" "getForecast?query=<zip>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "companion/bridge/places/places.h"

namespace zephlow::companion::bridge {

struct ConditionsQuery {
  PlaceKind kind = PlaceKind::kUsCity;
  std::string region;   // kUsCity: "IL"
  std::string city;     // kUsCity: "Chicago", as Zephlow wrote it
  std::string zip;      // kZip
  std::string station;  // kForeign: "71122"
};

// `path` and `remote_file` as the request gives them ("/US/IL/",
// "Chicago.html"). Nothing for any other form.
std::optional<ConditionsQuery> ParseConditionsQuery(
    std::string_view path, std::string_view remote_file);

// The place a query names, from the built-in tables.
std::optional<Place> FindPlace(const ConditionsQuery& query);

}  // namespace zephlow::companion::bridge
