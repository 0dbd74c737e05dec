/*
 * Turns a forecast phrase into one Sky. The lowered text is split at each "then", each part is
 * tried against words peculiar to forecasts and otherwise handed to SkyFromNwsText, and
 * MoreTelling keeps the strongest result.
 */
#include "companion/bridge/days/forecast_sky.h"

#include <string>

namespace zephlow::companion::bridge {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes pass through.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool Has(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

Sky Make(SkyKind kind, Intensity intensity = Intensity::kModerate) {
  Sky sky;
  sky.kind = kind;
  sky.intensity = intensity;
  return sky;
}

// Ranks the intensities explicitly, so comparing them doesn't hang on the enum's order.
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
  std::string t = Lower(part);
  // "Slight Chance Rain" is no light rain.
  for (std::size_t at = t.find("slight"); at != std::string::npos;
       at = t.find("slight", at)) {
    // "slight" contains "light" and would match it. "slight chance light rain" keeps its real
    // "light". The search resumes at the same place, where the following text has moved up.
    t.erase(at, 6);
  }
  // Words of the forecasts that the observation texts do not use.
  if (Has(t, "wintry mix")) return Make(SkyKind::kRainAndSnow);
  if (Has(t, "blizzard")) return Make(SkyKind::kBlowingSnow, Intensity::kHeavy);
  // With thunder in the phrase, the choice is left to SkyFromNwsText instead of ending here as
  // light snow.
  if (Has(t, "flurries") && !Has(t, "thunder")) {
    return Make(SkyKind::kSnow, Intensity::kLight);
  }
  if (Has(t, "sprinkles") && !Has(t, "thunder") && !Has(t, "snow")) {
    return Make(SkyKind::kRain, Intensity::kLight);
  }
  if (Has(t, "hurricane") || Has(t, "tropical storm")) {
    return Make(SkyKind::kThunderstormAndRain, Intensity::kHeavy);
  }
  if (Has(t, "increasing clouds") || Has(t, "becoming cloudy")) {
    return Make(SkyKind::kMostlyCloudy);
  }
  if (Has(t, "decreasing clouds") || Has(t, "clearing")) {
    return Make(SkyKind::kPartlyCloudy);
  }
  // Frost and freezes say nothing of the sky.
  if ((Has(t, "frost") || Has(t, "freeze")) && !Has(t, "freezing")) {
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
  // The lower enum value wins, so SkyKind's order is the ranking.
  if (a->kind != b->kind) return a->kind < b->kind ? a : b;
  return Weight(b->intensity) > Weight(a->intensity) ? b : a;
}

std::optional<Sky> SkyFromForecastText(std::string_view text) {
  std::optional<Sky> best;
  const std::string lower = Lower(text);
  std::string_view rest = lower;
  // The spaces limit this to the whole word; "strengthening" holds "then" too.
  constexpr std::string_view kThen = " then ";
  while (true) {
    const std::size_t at = rest.find(kThen);
    // When no "then" is left, substr takes the whole rest, so the last part is counted before the
    // loop ends.
    best = MoreTelling(best, SkyOfPart(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + kThen.size());
  }
  return best;
}

}  // namespace zephlow::companion::bridge
