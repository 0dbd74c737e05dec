// What the Days Ahead window asks the companion for: the place's
// conditions request (its path and query) made the path, with the remote
// and local name "days.json". The address is the conditions address
// followed by "/days.json":
//
//   /US/IL/Chicago.html/days.json
//   /global/stations/71122.html/days.json
//   /cgi-bin/findweather/getForecast?query=35660/days.json
#pragma once

#include <optional>
#include <string>

#include "settings/companion_exchange.h"
#include "settings/session.h"

namespace zephlow::days {

inline constexpr char kDaysFile[] = "days.json";

// Nothing when no place is chosen, or a foreign city has no station.
std::optional<settings::Request> BuildDaysRequest(
    const settings::Session& session, const std::string& host);

// The place as the window names it before its days have come: the place
// of the last conditions page when it is the chosen city's ("Chicago,
// Illinois"), else the city and region ("Muscle Shoals, AL", "Banff,
// Canada"); for a zip code the last page's place, else the code.
std::string PlaceCaption(const settings::Session& session);

}  // namespace zephlow::days
