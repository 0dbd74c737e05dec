// Any bytes as a days answer's source: the weather service's grid forecast
// (its periods and its hours) and Open-Meteo's days, built into days.json
// on a place's clock. The file must stay JSON of our own form with every
// figure within what the weather can be.
#include <nlohmann/json.hpp>

#include "companion/bridge/days/days_builder.h"
#include "companion/bridge/days/days_file.h"
#include "companion/bridge/days/nws_forecast_reader.h"
#include "companion/bridge/days/open_meteo_days_reader.h"
#include "companion/bridge/days/zone_clock.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;
using nlohmann::json;

namespace {

// Zones with a half-hour offset, a southern summer and a switch in spring.
constexpr const char* kZones[] = {"America/Chicago", "Australia/Adelaide",
                                  "Europe/Berlin", "UTC"};

bool Figure(const json& value, double low, double high) {
  return value.is_null() ||
         (value.is_number() && value.get<double>() >= low &&
          value.get<double>() <= high);
}

void CheckFile(const bridge::DaysForecast& forecast,
               const bridge::ZoneClock& clock) {
  FUZZ_CHECK(forecast.days.size() <= bridge::kDaysAhead);
  const std::string text = bridge::DaysFileText(forecast, clock);
  FUZZ_CHECK(zephlow::fuzz::NoNegativeZeroNumber(text));
  const json file = json::parse(text, nullptr, false);
  FUZZ_CHECK(file.is_object());
  FUZZ_CHECK(file.value("version", 0) == bridge::kDaysFileVersion);
  FUZZ_CHECK(file["days"].is_array() && file["hours"].is_array());
  for (const json& day : file["days"]) {
    FUZZ_CHECK(Figure(day.value("high_c", json()), -100, 70));
    FUZZ_CHECK(Figure(day.value("low_c", json()), -100, 70));
    FUZZ_CHECK(Figure(day.value("precip_chance", json()), 0, 100));
    FUZZ_CHECK(Figure(day.value("wind_kmh", json()), 0, 540));
  }
  for (const json& hour : file["hours"]) {
    FUZZ_CHECK(hour["time"].is_string());
    FUZZ_CHECK(Figure(hour.value("temperature_c", json()), -100, 70));
    FUZZ_CHECK(Figure(hour.value("precip_chance", json()), 0, 100));
    FUZZ_CHECK(Figure(hour.value("wind_kmh", json()), 0, 540));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The zone by the input's length, so a recorded answer is a seed as it is.
  const bridge::ZoneClock clock(kZones[size % std::size(kZones)]);
  const std::string body = zephlow::fuzz::Input(data, size);

  const bridge::NwsForecastAnswer nws = bridge::ReadNwsForecast(body);
  if (nws.kind == bridge::NwsAnswer::kForecast) {
    const auto& periods = nws.forecast.periods;
    // Now is the forecast's first hour, so its days are today's.
    const std::time_t now = periods.empty() ? 1766340000 : periods[0].start;
    for (const bridge::NwsPeriod& period : periods) {
      FUZZ_CHECK(zephlow::fuzz::Within(period.temperature_c, -100, 70));
      FUZZ_CHECK(!period.precip_chance ||
                 (*period.precip_chance >= 0 && *period.precip_chance <= 100));
      FUZZ_CHECK(zephlow::fuzz::Within(period.wind_kmh, 0, 540));
    }
    bridge::DaysForecast days =
        bridge::DaysFromNws(nws.forecast, nws.forecast, clock, now);
    days.place = "Chicago, Illinois";
    days.source = bridge::kSourceNws;
    days.issued = nws.forecast.issued;
    CheckFile(days, clock);
  }

  const bridge::OpenMeteoDaysAnswer meteo = bridge::ReadOpenMeteoDays(body);
  if (meteo.kind == bridge::OpenMeteoAnswer::kForecast) {
    const auto& hours = meteo.forecast.hours;
    const std::time_t now = hours.empty() ? 1766340000 : hours[0].start;
    bridge::DaysForecast days =
        bridge::DaysFromOpenMeteo(meteo.forecast, clock, now);
    days.place = "Banff, Canada";
    days.source = bridge::kSourceOpenMeteo;
    days.issued = now;
    CheckFile(days, clock);
  }
  return 0;
}
