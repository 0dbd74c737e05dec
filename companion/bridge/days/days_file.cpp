/*
 * Writes a DaysForecast as JSON text: each day and hour becomes an object, and both lists go under
 * a head that names the place, source and clock. Hour and issue times are worded by the ZoneClock,
 * while sunrise and sunset use the offset stored in their day, so they appear only if AddSunTimes
 * filled them in before.
 */
#include "companion/bridge/days/days_file.h"

#include "companion/bridge/json_fields.h"

namespace zephlow::companion::bridge {
namespace {

// Members in the order docs/days-file.md lists them.
using OrderedJson = nlohmann::ordered_json;

// A missing value becomes a JSON null, so its member is still written.
template <typename T>
OrderedJson OrNull(const std::optional<T>& value) {
  return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

std::optional<std::string> SkyWords(const std::optional<Sky>& sky) {
  return sky ? std::optional<std::string>(SkyText(*sky)) : std::nullopt;
}

// A direction only goes with a wind.
std::optional<std::string> DirectionOf(
    const std::optional<std::string>& direction,
    const std::optional<double>& kmh) {
  return direction && kmh ? direction : std::nullopt;
}

std::optional<std::string> SunTime(const DayForecast& day,
                                   const std::optional<int>& minutes) {
  if (!minutes) return std::nullopt;
  // Splits minutes after midnight into hour and minute: 389 gives 06:29.
  return IsoTextWithOffset(day.date, *minutes / 60, *minutes % 60, 0,
                           day.utc_offset_seconds);
}

}  // namespace

std::string DaysFileText(const DaysForecast& forecast, const ZoneClock& clock) {
  OrderedJson days = OrderedJson::array();
  for (const DayForecast& day : forecast.days) {
    // A braced list of name and value pairs becomes a JSON object, with members in the order
    // written here.
    days.push_back(OrderedJson{
        {"date", IsoDateText(day.date)},
        {"sky", OrNull(SkyWords(day.sky))},
        {"high_c", OrNull(day.high_c)},
        {"low_c", OrNull(day.low_c)},
        {"precip_chance", OrNull(day.precip_chance)},
        {"wind_direction",
         OrNull(DirectionOf(day.wind_direction, day.wind_kmh))},
        {"wind_kmh", OrNull(day.wind_kmh)},
        {"sunrise", OrNull(SunTime(day, day.sunrise_minutes))},
        {"sunset", OrNull(SunTime(day, day.sunset_minutes))},
    });
  }
  OrderedJson hours = OrderedJson::array();
  for (const HourForecast& hour : forecast.hours) {
    OrderedJson entry{
        {"time", clock.IsoText(hour.start)},
        {"temperature_c", OrNull(hour.temperature_c)},
        {"precip_chance", OrNull(hour.precip_chance)},
    };
    // An hour without a sky has no "sky" member at all.
    if (hour.sky) entry["sky"] = SkyText(*hour.sky);
    // Added after the sky because an ordered object puts new members at its end; in the list
    // above, they would come before "sky".
    entry["wind_direction"] =
        OrNull(DirectionOf(hour.wind_direction, hour.wind_kmh));
    entry["wind_kmh"] = OrNull(hour.wind_kmh);
    hours.push_back(std::move(entry));
  }
  // The offset in the head is the one at the time of issue. Days and hours after a clock change
  // carry their own.
  const OrderedJson document = {
      {"version", kDaysFileVersion},
      {"place", forecast.place},
      {"source", forecast.source},
      {"issued", clock.IsoText(forecast.issued)},
      {"time_zone", clock.zone()},
      {"utc_offset_seconds", clock.OffsetAt(forecast.issued)},
      {"days", days},
      {"hours", hours},
  };
  // UTF-8 as it is (place names); a stray byte is replaced, never thrown on.
  return document.dump(1, ' ', /*ensure_ascii=*/false,
                       OrderedJson::error_handler_t::replace) +
         "\n";
}

}  // namespace zephlow::companion::bridge
