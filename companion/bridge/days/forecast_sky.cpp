#include "companion/bridge/days/forecast_sky.h"

#include <string>

#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

Sky Make(SkyKind kind, Intensity intensity = Intensity::kModerate) {
  Sky sky;
  sky.kind = kind;
  sky.intensity = intensity;
  return sky;
}

int Weight(Intensity intensity) {
  switch (intensity) {
    case Intensity::kLight:
      return 0;
    case Intensity::kModerate:
      return 1;
    case Intensity::kHeavy:
      return 2;
  }
  return 1;
}

// One part of a phrase, between its "then"s.
std::optional<Sky> SkyOfPart(std::string_view part) {
  std::string t = AsciiLower(part);
  // "Slight Chance Rain" is no light rain.
  for (std::size_t at = t.find("slight"); at != std::string::npos;
       at = t.find("slight", at)) {
    t.erase(at, 6);
  }
  // Words of the forecasts that the observation texts do not use.
  if (Contains(t, "wintry mix")) return Make(SkyKind::kRainAndSnow);
  if (Contains(t, "blizzard"))
    return Make(SkyKind::kBlowingSnow, Intensity::kHeavy);
  if (Contains(t, "flurries") && !Contains(t, "thunder")) {
    return Make(SkyKind::kSnow, Intensity::kLight);
  }
  if (Contains(t, "sprinkles") && !Contains(t, "thunder") &&
      !Contains(t, "snow")) {
    return Make(SkyKind::kRain, Intensity::kLight);
  }
  if (Contains(t, "hurricane") || Contains(t, "tropical storm")) {
    return Make(SkyKind::kThunderstormAndRain, Intensity::kHeavy);
  }
  if (Contains(t, "increasing clouds") || Contains(t, "becoming cloudy")) {
    return Make(SkyKind::kMostlyCloudy);
  }
  if (Contains(t, "decreasing clouds") || Contains(t, "clearing")) {
    return Make(SkyKind::kPartlyCloudy);
  }
  // Frost and freezes say nothing of the sky.
  if ((Contains(t, "frost") || Contains(t, "freeze")) &&
      !Contains(t, "freezing")) {
    return std::nullopt;
  }
  std::optional<Sky> sky = SkyFromNwsText(t);
  if (sky) sky->nearby = false;  // forecasts have no "vicinity"
  return sky;
}

}  // namespace

std::optional<Sky> MoreTelling(const std::optional<Sky>& a,
                               const std::optional<Sky>& b) {
  if (!a) return b;
  if (!b) return a;
  if (a->kind != b->kind) return a->kind < b->kind ? a : b;
  return Weight(b->intensity) > Weight(a->intensity) ? b : a;
}

std::optional<Sky> SkyFromForecastText(std::string_view text) {
  std::optional<Sky> best;
  const std::string lower = AsciiLower(text);
  std::string_view rest = lower;
  constexpr std::string_view kThen = " then ";
  while (true) {
    const std::size_t at = rest.find(kThen);
    best = MoreTelling(best, SkyOfPart(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + kThen.size());
  }
  return best;
}

}  // namespace zephlow::companion::bridge
