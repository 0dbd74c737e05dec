// The sky text of the conditions file: words a person reads ("Partly
// Cloudy", "Light Rain", "Fog") that also lead Zephlow's sky-word search
// (docs/conditions-file.md, "Sky words") to the right tray picture. Every
// source's report becomes one Sky, whose text is built from a fixed set of
// phrases; the phrases are chosen so that the first sky word each holds is
// the one of its weather ("Light Rain", never "Light Rain and Fog", where
// "fog" would be found first).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

// Weather first, most telling first (when a report holds several, the
// first in this order is shown); then the cloud cover.
enum class SkyKind {
  kFunnelCloud,
  kTornado,
  kThunderstormAndSnow,
  kThunderstormAndHail,
  kThunderstormAndRain,
  kThunderstorm,
  kFreezingRain,
  kFreezingDrizzle,
  kSleet,
  kRainAndSnow,
  kBlowingSnow,
  kSnowShowers,
  kSnow,
  kSnowGrains,
  kSnowPellets,
  kIceCrystals,
  kHail,
  kRainShowers,
  kRain,
  kDrizzle,
  kFreezingFog,
  kFog,
  kMist,
  kSmoke,
  kVolcanicAsh,
  kDust,
  kHaze,
  kOvercast,
  kCloudy,
  kMostlyCloudy,
  kPartlyCloudy,
  kScatteredClouds,
  kMostlyClear,
  kClear,
};
inline constexpr int kSkyKindCount = static_cast<int>(SkyKind::kClear) + 1;

enum class Intensity { kModerate, kLight, kHeavy };

struct Sky {
  SkyKind kind = SkyKind::kClear;
  Intensity intensity = Intensity::kModerate;
  bool nearby = false;  // in the vicinity, not at the station
};

// "Light Rain", "Thunderstorms and Heavy Rain", "Fog Nearby": at most 32
// characters, the longest the file holds.
std::string SkyText(const Sky& sky);

// api.weather.gov's textDescription ("Mostly Cloudy", "Light Rain and
// Fog/Mist", "Fair"). Nothing for an empty or unknown text.
std::optional<Sky> SkyFromNwsText(std::string_view description);

// A cloud amount as METAR and api.weather.gov's cloudLayers write it
// ("FEW", "SCT", "BKN", "OVC", "VV", "CLR", "SKC", "CAVOK"...). Nothing for
// one that says nothing of the cover.
std::optional<Sky> SkyFromCloudAmount(std::string_view amount);

// The fullest cover among several layers' amounts.
std::optional<Sky> SkyFromCloudAmounts(const std::vector<std::string>& amounts);

// A METAR present-weather string ("-TSRA BR", "+SN", "VCSH"). Nothing when
// it holds no weather the sky text shows; weather only in the vicinity
// counts only for thunder and funnel clouds (else the cover tells more).
std::optional<Sky> SkyFromMetarWeather(std::string_view weather);

// As above, with the weather in the vicinity too: for a report with no
// cover to fall back on.
std::optional<Sky> SkyFromMetarWeatherNearby(std::string_view weather);

// An Open-Meteo (WMO) weather code: 0 clear ... 99 thunderstorm with hail.
std::optional<Sky> SkyFromWeatherCode(int code);

}  // namespace zephlow::companion::bridge
