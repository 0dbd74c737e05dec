// Sky words for the days ahead. The weather service's forecast phrases are
// not its observation texts: "Sunny", "Partly Sunny", "Chance Rain
// Showers", "Slight Chance Light Rain then Partly Cloudy", "Patchy Fog then
// Mostly Sunny", "Wintry Mix", "Flurries". Each becomes one Sky of
// sky_text.h, so the text is one of its fixed phrases and Zephlow's own
// sky-word rule gives its picture. A period or a day shows the most telling
// weather it holds (sky_text.h's order: thunder before rain before fog
// before cloud), whatever its chance.
#pragma once

#include <optional>
#include <string_view>

#include "companion/bridge/conditions/sky_text.h"

namespace zephlow::companion::bridge {

// A shortForecast of /forecast or /forecast/hourly. Nothing for a text
// that says nothing of the sky or its weather ("Hot", "Breezy", "").
std::optional<Sky> SkyFromForecastText(std::string_view text);

// The more telling of two: the earlier kind in sky_text.h's order, the
// heavier where the kinds are the same; either when the other is empty.
std::optional<Sky> MoreTelling(const std::optional<Sky>& a,
                               const std::optional<Sky>& b);

}  // namespace zephlow::companion::bridge
