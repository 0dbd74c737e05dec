// The days ahead from a source's answers, on the place's clock: seven
// local days from the place's today and the hours from its current hour.
// Pure functions over the readers' results, so each recorded answer can be
// checked on its own.
//
//   The weather service: a day is the periods that begin on it. Its high
//     is its daytime period's, its low the night's that begins that
//     evening; the chance and the wind the largest of its periods; its sky
//     the most telling weather of its periods (forecast_sky.h), else the
//     daytime period's cloud cover. The hours are /forecast/hourly's.
//   Open-Meteo: a day is the answer's daily values when its days are the
//     place's (the answer's offset is the place's now), else those of the
//     hours that fall in the place's day, which are then the truer; each
//     value falls back on the other where it is missing.
//   The sun: the almanac's sunrise and sunset for each day (AddSunTimes).
#pragma once

#include <ctime>

#include "companion/bridge/days/days_forecast.h"
#include "companion/bridge/days/nws_forecast_reader.h"
#include "companion/bridge/days/open_meteo_days_reader.h"
#include "companion/bridge/days/zone_clock.h"

namespace zephlow::companion::bridge {

// Days past the last one the source says anything of are left out; no
// days at all when it has nothing from the place's today on.
DaysForecast DaysFromNws(const NwsForecast& forecast, const NwsForecast& hourly,
                         const ZoneClock& clock, std::time_t now);

DaysForecast DaysFromOpenMeteo(const OpenMeteoDays& answer,
                               const ZoneClock& clock, std::time_t now);

// Each day's sunrise and sunset at the place, on the day's clock (its
// offset at local noon).
void AddSunTimes(DaysForecast* forecast, double latitude, double longitude,
                 const ZoneClock& clock);

}  // namespace zephlow::companion::bridge
