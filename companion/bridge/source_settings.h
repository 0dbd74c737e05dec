// Where the bridge asks: the base address of each public source, from the
// [Sources] section of "Zephlow.ini" (only the companion reads it), and the
// User-Agent the weather service asks every client to send.
#pragma once

#include <string>
#include <string_view>

#include "platform/ini_snapshot.h"

namespace zephlow::companion::bridge {

inline constexpr char kSectionSources[] = "Sources";
inline constexpr char kKeyNwsApi[] = "NwsApi";
inline constexpr char kKeyOpenMeteoApi[] = "OpenMeteoApi";
inline constexpr char kKeyOpenMeteoGeocodingApi[] = "OpenMeteoGeocodingApi";
inline constexpr char kKeyAviationWeatherApi[] = "AviationWeatherApi";
inline constexpr char kKeyGoesImages[] = "GoesImages";
inline constexpr char kKeyRadarImages[] = "RadarImages";

inline constexpr char kDefaultNwsApi[] = "https://api.weather.gov";
inline constexpr char kDefaultOpenMeteoApi[] = "https://api.open-meteo.com";
inline constexpr char kDefaultOpenMeteoGeocodingApi[] =
    "https://geocoding-api.open-meteo.com";
inline constexpr char kDefaultAviationWeatherApi[] =
    "https://aviationweather.gov";
inline constexpr char kDefaultGoesImages[] = "https://cdn.star.nesdis.noaa.gov";
inline constexpr char kDefaultRadarImages[] = "https://radar.weather.gov";

struct SourceSettings {
  // Each a scheme, a host, an optional port and an optional path prefix:
  // "http://127.0.0.1:8123/nws" sends "/points/..." to
  // "http://127.0.0.1:8123/nws/points/...".
  std::string nws_api = kDefaultNwsApi;
  std::string open_meteo_api = kDefaultOpenMeteoApi;
  std::string open_meteo_geocoding_api = kDefaultOpenMeteoGeocodingApi;
  std::string aviation_weather_api = kDefaultAviationWeatherApi;
  std::string goes_images = kDefaultGoesImages;
  std::string radar_images = kDefaultRadarImages;
  std::string user_agent;
};

// "Zephlow/<version> (<contact>)": the program's name and version and a
// way to reach its user, as api.weather.gov asks.
std::string UserAgentFor(std::string_view contact);

// The [Sources] keys of `ini` (an empty or missing key keeps its default)
// and [Hosts] "ContactAddress" for the User-Agent.
SourceSettings ReadSourceSettings(const platform::IniSnapshot& ini);

}  // namespace zephlow::companion::bridge
