#include "companion/bridge/days/days_file.h"

#include <nlohmann/json.hpp>

namespace zephlow::companion::bridge {
namespace {

using Ordered = nlohmann::ordered_json;

template <typename T>
Ordered OrNull(const std::optional<T>& value) {
  return value ? Ordered(*value) : Ordered(nullptr);
}

Ordered SkyOrNull(const std::optional<Sky>& sky) {
  return sky ? Ordered(SkyText(*sky)) : Ordered(nullptr);
}

// A direction only goes with a wind.
Ordered DirectionOrNull(const std::optional<std::string>& direction,
                        const std::optional<double>& kmh) {
  return direction && kmh ? Ordered(*direction) : Ordered(nullptr);
}

Ordered SunTime(const DayForecast& day, const std::optional<int>& minutes) {
  if (!minutes) return nullptr;
  return IsoTextWithOffset(day.date, *minutes / 60, *minutes % 60, 0,
                           day.utc_offset_seconds);
}

}  // namespace

std::string DaysFileText(const DaysForecast& forecast, const ZoneClock& clock) {
  Ordered file;
  file["version"] = kDaysFileVersion;
  file["place"] = forecast.place;
  file["source"] = forecast.source;
  file["issued"] = clock.IsoText(forecast.issued);
  file["time_zone"] = clock.zone();
  file["utc_offset_seconds"] = clock.OffsetAt(forecast.issued);

  Ordered days = Ordered::array();
  for (const DayForecast& day : forecast.days) {
    Ordered item;
    item["date"] = IsoDateText(day.date);
    item["sky"] = SkyOrNull(day.sky);
    item["high_c"] = OrNull(day.high_c);
    item["low_c"] = OrNull(day.low_c);
    item["precip_chance"] = OrNull(day.precip_chance);
    item["wind_direction"] = DirectionOrNull(day.wind_direction, day.wind_kmh);
    item["wind_kmh"] = OrNull(day.wind_kmh);
    item["sunrise"] = SunTime(day, day.sunrise_minutes);
    item["sunset"] = SunTime(day, day.sunset_minutes);
    days.push_back(std::move(item));
  }
  file["days"] = std::move(days);

  Ordered hours = Ordered::array();
  for (const HourForecast& hour : forecast.hours) {
    Ordered item;
    item["time"] = clock.IsoText(hour.start);
    item["temperature_c"] = OrNull(hour.temperature_c);
    item["precip_chance"] = OrNull(hour.precip_chance);
    if (hour.sky) item["sky"] = SkyText(*hour.sky);
    item["wind_direction"] =
        DirectionOrNull(hour.wind_direction, hour.wind_kmh);
    item["wind_kmh"] = OrNull(hour.wind_kmh);
    hours.push_back(std::move(item));
  }
  file["hours"] = std::move(hours);
  return file.dump(1, ' ', /*ensure_ascii=*/false,
                   nlohmann::json::error_handler_t::replace) +
         "\n";
}

}  // namespace zephlow::companion::bridge
