/*
 * Turns a source's parsed answer into a DaysForecast. Both builders sort periods or hours into
 * slots counted from today on the place's clock, reduce each slot to one day's figures and drop
 * the empty days at the end. Hours that are running or still to come go into a list of their own.
 * AddSunTimes works on the finished days, so it has to come after a builder.
 */
#include "companion/bridge/days/days_builder.h"

#include <algorithm>

#include "companion/almanac/almanac.h"
#include "companion/bridge/conditions/conditions_values.h"
#include "companion/bridge/days/forecast_sky.h"

namespace zephlow::companion::bridge {
namespace {

constexpr std::time_t kHourSeconds = 3600;

// Rests on the order in which SkyKind declares its kinds: those before kOvercast count as weather,
// kOvercast and later ones as cloud cover. A new kind's position therefore decides how a day
// treats it.
bool IsWeather(const Sky& sky) { return sky.kind < SkyKind::kOvercast; }

// An empty side never beats a value, so the result is empty only when both are. On a tie the first
// one stays.
template <typename T>
std::optional<T> Larger(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a) return b;
  if (!b) return a;
  return *b > *a ? b : a;
}

// Drops the days after the last one with a forecast.
void TrimDays(std::vector<DayForecast>* days) {
  while (!days->empty() && !days->back().HasForecast()) days->pop_back();
}

DayForecast NwsDay(const CivilDate& date,
                   const std::vector<const NwsPeriod*>& periods) {
  DayForecast day;
  day.date = date;
  std::optional<Sky> weather;
  std::optional<Sky> daytime_cover;
  std::optional<Sky> first_cover;
  for (const NwsPeriod* period : periods) {
    if (period->daytime) {
      // The first daytime period with a temperature sets the high; later ones can't change it.
      if (!day.high_c) day.high_c = period->temperature_c;
    } else if (period->temperature_c) {
      // Each later night overwrites the low, so this needs the periods in time order. With nights
      // beginning at 02:00 (12 degrees) and 18:00 (9 degrees) on one date, the low is 9.
      day.low_c = period->temperature_c;  // the evening's night, the last
    }
    day.precip_chance = Larger(day.precip_chance, period->precip_chance);
    // Speed and direction are taken together from the strongest period, so the direction belongs
    // to the speed shown. Equal speeds keep the earlier period.
    if (period->wind_kmh &&
        (!day.wind_kmh || *period->wind_kmh > *day.wind_kmh)) {
      day.wind_kmh = period->wind_kmh;
      day.wind_direction = period->wind_direction;
    }
    const std::optional<Sky> sky = SkyFromForecastText(period->short_forecast);
    if (!sky) continue;
    if (IsWeather(*sky)) {
      weather = MoreTelling(weather, sky);
    } else {
      // Kept for a day without a daytime period, such as today once only the night is left.
      if (!first_cover) first_cover = sky;
      if (period->daytime && !daytime_cover) daytime_cover = sky;
    }
  }
  // Weather at any time of the day beats cover: a rainy night after a clear day makes the day
  // rainy. Without weather, the daytime cover goes before the night's.
  day.sky = weather ? weather : daytime_cover ? daytime_cover : first_cover;
  return day;
}

HourForecast NwsHour(const NwsPeriod& period) {
  HourForecast hour;
  hour.start = period.start;
  hour.temperature_c = period.temperature_c;
  hour.precip_chance = period.precip_chance;
  hour.sky = SkyFromForecastText(period.short_forecast);
  hour.wind_kmh = period.wind_kmh;
  hour.wind_direction = period.wind_direction;
  return hour;
}

std::optional<std::string> CompassOf(const std::optional<double>& degrees) {
  if (!degrees) return std::nullopt;
  return CompassPoint(*degrees);
}

// What the hours that fall in one local day say of it.
struct HoursOfDay {
  std::optional<Sky> sky;
  std::optional<double> high_c;
  std::optional<double> low_c;
  std::optional<int> precip_chance;
  std::optional<double> wind_kmh;
  std::optional<double> wind_direction_deg;  // of the strongest hour

  // Folds one hour into the day's figures. A missing value leaves the sum so far alone, and a day
  // without hours stays wholly empty.
  void Add(const OpenMeteoHour& hour) {
    if (hour.weather_code) {
      sky = MoreTelling(sky, SkyFromWeatherCode(*hour.weather_code));
    }
    if (hour.temperature_c) {
      high_c = Larger(high_c, hour.temperature_c);
      low_c =
          !low_c || *hour.temperature_c < *low_c ? hour.temperature_c : low_c;
    }
    precip_chance = Larger(precip_chance, hour.precip_chance);
    if (hour.wind_kmh && (!wind_kmh || *hour.wind_kmh > *wind_kmh)) {
      wind_kmh = hour.wind_kmh;
      // Replaced even when this hour has no direction, so an older direction never stands beside a
      // newer speed.
      wind_direction_deg = hour.wind_direction_deg;
    }
  }
};

// Takes the preferred side and falls back on the other for this one value, so a single day can mix
// both.
template <typename T>
std::optional<T> Pick(bool daily_first, const std::optional<T>& daily,
                      const std::optional<T>& hourly) {
  if (daily_first) return daily ? daily : hourly;
  return hourly ? hourly : daily;
}

}  // namespace

DaysForecast DaysFromNws(const NwsForecast& forecast, const NwsForecast& hourly,
                         const ZoneClock& clock, std::time_t now) {
  DaysForecast out;
  out.source = kSourceNws;
  // Zero means the answer gave no readable time of issue.
  out.issued = forecast.issued != 0 ? forecast.issued : now;
  const CivilDate today = clock.At(now).date;
  const long first = DayNumber(today);

  std::vector<std::vector<const NwsPeriod*>> by_day(kDaysAhead);
  for (const NwsPeriod& period : forecast.periods) {
    // Counts calendar days, not spans of 24 hours. With today the 10th, a period beginning on the
    // 12th at 18:00 has offset 2; one that began yesterday evening has -1 and is left out, even if
    // it is still running.
    const long offset = DayNumber(clock.At(period.start).date) - first;
    if (offset >= 0 && offset < kDaysAhead) by_day[offset].push_back(&period);
  }
  // All seven days are made first, so a day without periods in the middle keeps its place. Only
  // the empty tail is trimmed.
  for (int i = 0; i < kDaysAhead; ++i) {
    out.days.push_back(NwsDay(AddDays(today, i), by_day[i]));
  }
  TrimDays(&out.days);

  for (const NwsPeriod& period : hourly.periods) {
    // Tested by its end, so the running hour stays: at 14:20 the hour from 14:00 to 15:00 is still
    // listed.
    if (period.end > now) out.hours.push_back(NwsHour(period));
  }
  return out;
}

DaysForecast DaysFromOpenMeteo(const OpenMeteoDays& answer,
                               const ZoneClock& clock, std::time_t now) {
  DaysForecast out;
  out.source = kSourceOpenMeteo;
  out.issued = now;
  const CivilDate today = clock.At(now).date;
  const long first = DayNumber(today);
  // The daily values are the place's days only when the answer's clock is
  // the place's (an answer asked in GMT sums up UTC days).
  const bool daily_first = answer.utc_offset_seconds == clock.OffsetAt(now);

  std::vector<HoursOfDay> from_hours(kDaysAhead);
  for (const OpenMeteoHour& hour : answer.hours) {
    const long offset = DayNumber(clock.At(hour.start).date) - first;
    // Today's past hours count here too, though they are not listed below, so the high and low
    // cover the whole day.
    if (offset >= 0 && offset < kDaysAhead) from_hours[offset].Add(hour);
    if (hour.start + kHourSeconds > now) {
      HourForecast h;
      h.start = hour.start;
      h.temperature_c = hour.temperature_c;
      h.precip_chance = hour.precip_chance;
      if (hour.weather_code) h.sky = SkyFromWeatherCode(*hour.weather_code);
      h.wind_kmh = hour.wind_kmh;
      h.wind_direction = CompassOf(hour.wind_direction_deg);
      out.hours.push_back(std::move(h));
    }
  }
  // The list is in time order whatever order the answer had.
  std::sort(out.hours.begin(), out.hours.end(),
            [](const HourForecast& a, const HourForecast& b) {
              return a.start < b.start;
            });

  for (int i = 0; i < kDaysAhead; ++i) {
    const CivilDate date = AddDays(today, i);
    // Stands in for a date the answer lacks: all its values are missing, so each Pick falls
    // through to the hours.
    static const OpenMeteoDay kNone{};
    // Found by date and not by position, so an answer that starts yesterday or skips a day still
    // lines up.
    const auto found =
        std::find_if(answer.days.begin(), answer.days.end(),
                     [&](const OpenMeteoDay& d) { return d.date == date; });
    const OpenMeteoDay& daily = found != answer.days.end() ? *found : kNone;
    const HoursOfDay& hours = from_hours[i];

    DayForecast day;
    day.date = date;
    const std::optional<Sky> daily_sky =
        daily.weather_code ? SkyFromWeatherCode(*daily.weather_code)
                           : std::nullopt;
    day.sky = Pick(daily_first, daily_sky, hours.sky);
    day.high_c = Pick(daily_first, daily.high_c, hours.high_c);
    day.low_c = Pick(daily_first, daily.low_c, hours.low_c);
    day.precip_chance =
        Pick(daily_first, daily.precip_chance, hours.precip_chance);
    // The wind's speed and direction come as a pair.
    const bool daily_wind = daily_first ? daily.wind_kmh.has_value()
                                        : !hours.wind_kmh && daily.wind_kmh;
    // Picking speed and direction separately could join one source's speed to another's direction.
    // When the hours come first, the daily wind serves only if no hour had one.
    if (daily_wind) {
      day.wind_kmh = daily.wind_kmh;
      day.wind_direction =
          CompassOf(daily.wind_direction_deg ? daily.wind_direction_deg
                                             : hours.wind_direction_deg);
    } else {
      day.wind_kmh = hours.wind_kmh;
      day.wind_direction = CompassOf(hours.wind_direction_deg);
    }
    out.days.push_back(day);
  }
  TrimDays(&out.days);
  return out;
}

void AddSunTimes(DaysForecast* forecast, double latitude, double longitude,
                 const ZoneClock& clock) {
  // front() below needs at least one day.
  if (forecast->days.empty()) return;
  std::vector<double> offsets;
  offsets.reserve(forecast->days.size());
  for (DayForecast& day : forecast->days) {
    // Noon lies past the usual night-time clock change, so the offset is the one in force for that
    // day's daylight. If clocks go from -21600 to -18000 seconds at 02:00, the day gets -18000,
    // passed on as -5.0 hours.
    day.utc_offset_seconds = clock.OffsetAt(clock.WallTime(day.date, 12));
    offsets.push_back(static_cast<double>(day.utc_offset_seconds) / 3600.0);
  }
  const CivilDate& first = forecast->days.front().date;
  // Only the first date is handed over, so the days must follow one another without gaps. The
  // builders see to that by adding one day at a time and trimming only at the end.
  const std::vector<almanac::SunDay> sun = almanac::ComputeSunDays(
      latitude, longitude, first.year, first.month, first.day, offsets);
  for (std::size_t i = 0; i < forecast->days.size() && i < sun.size(); ++i) {
    forecast->days[i].sunrise_minutes = sun[i].sunrise;
    forecast->days[i].sunset_minutes = sun[i].sunset;
  }
}

}  // namespace zephlow::companion::bridge
