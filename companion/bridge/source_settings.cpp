/*
 * Builds the source settings from one INI snapshot: each address is the trimmed value of its key
 * or a built-in default, and the User-Agent is put together around the contact address.
 */
#include "companion/bridge/source_settings.h"

#include "settings/hosts.h"

namespace zephlow::companion::bridge {
namespace {

std::string SourceOr(const platform::IniSnapshot& ini, const char* key,
                     const char* fallback) {
  // Only blanks are trimmed, so a value of nothing but blanks ends up empty and takes the
  // fallback.
  std::string value = ini.Value(kSectionSources, key);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  while (!value.empty() && value.front() == ' ') value.erase(0, 1);
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string UserAgentFor(std::string_view contact) {
  std::string agent = "Zephlow/" ZEPHLOW_VERSION_TEXT " (";
  // A header value holds no line breaks or other control bytes.
  for (const char ch : contact) {
    const auto c = static_cast<unsigned char>(ch);
    // The unsigned cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative where
    // char is signed and being dropped here.
    if (c >= 0x20 && c != 0x7F) agent += ch;
  }
  return agent + ")";
}

SourceSettings ReadSourceSettings(const platform::IniSnapshot& ini) {
  SourceSettings sources;
  sources.nws_api = SourceOr(ini, kKeyNwsApi, kDefaultNwsApi);
  sources.open_meteo_api =
      SourceOr(ini, kKeyOpenMeteoApi, kDefaultOpenMeteoApi);
  sources.open_meteo_geocoding_api =
      SourceOr(ini, kKeyOpenMeteoGeocodingApi, kDefaultOpenMeteoGeocodingApi);
  sources.aviation_weather_api =
      SourceOr(ini, kKeyAviationWeatherApi, kDefaultAviationWeatherApi);
  sources.goes_images = SourceOr(ini, kKeyGoesImages, kDefaultGoesImages);
  sources.radar_images = SourceOr(ini, kKeyRadarImages, kDefaultRadarImages);
  sources.user_agent = UserAgentFor(settings::HostsFrom(ini).ContactAddress);
  return sources;
}

}  // namespace zephlow::companion::bridge
