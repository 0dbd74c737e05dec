/*
 * Reduces METAR weather codes, the weather service's English descriptions, numeric weather codes
 * and cloud amounts to one Sky, and writes a Sky out as a phrase. The order of SkyKind carries
 * much of the logic: it indexes the phrase table, decides which of several weather groups or cloud
 * layers wins (the smaller value), and marks off the thunder and funnel kinds. A change to the
 * enum therefore needs the table and those comparisons changed with it. The readers build their
 * result through Make, so an intensity the phrase cannot show is dropped before SkyText sees it.
 */
#include "companion/bridge/conditions/sky_text.h"

#include <algorithm>
#include <array>

#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

struct Phrase {
  SkyKind kind;
  const char* text;
  // When false, Make stores kModerate whatever the report said, and SkyText adds no "Light" or
  // "Heavy".
  bool takes_intensity;
};

// In enum order. Thunder with precipitation puts the intensity on the
// precipitation ("Thunderstorms and Light Rain").
constexpr std::array<Phrase, kSkyKindCount> kPhrases = {{
    {SkyKind::kFunnelCloud, "Funnel Cloud", false},
    {SkyKind::kTornado, "Tornado (Funnel Cloud)", false},
    {SkyKind::kThunderstormAndSnow, "Thundersnow", true},
    {SkyKind::kThunderstormAndHail, "Thunderstorms and Hail", true},
    {SkyKind::kThunderstormAndRain, "Thunderstorms and Rain", true},
    {SkyKind::kThunderstorm, "Thunderstorm", true},
    {SkyKind::kFreezingRain, "Freezing Rain", true},
    {SkyKind::kFreezingDrizzle, "Freezing Drizzle", true},
    {SkyKind::kSleet, "Sleet (Frozen Rain)", true},
    {SkyKind::kRainAndSnow, "Rain and Snow", true},
    {SkyKind::kBlowingSnow, "Blowing Snow", true},
    {SkyKind::kSnowShowers, "Snow Showers", true},
    {SkyKind::kSnow, "Snow", true},
    {SkyKind::kSnowGrains, "Snow Grains", true},
    {SkyKind::kSnowPellets, "Snow Pellets", true},
    {SkyKind::kIceCrystals, "Ice Crystals (Snow)", false},
    {SkyKind::kHail, "Rain and Hail", true},
    {SkyKind::kRainShowers, "Rain Showers", true},
    {SkyKind::kRain, "Rain", true},
    {SkyKind::kDrizzle, "Drizzle", true},
    {SkyKind::kFreezingFog, "Freezing Fog", false},
    {SkyKind::kFog, "Fog", false},
    {SkyKind::kMist, "Mist", false},
    {SkyKind::kSmoke, "Smoke and Haze", false},
    {SkyKind::kVolcanicAsh, "Volcanic Ash Haze", false},
    {SkyKind::kDust, "Dust and Haze", false},
    {SkyKind::kHaze, "Haze", false},
    {SkyKind::kOvercast, "Overcast", false},
    {SkyKind::kCloudy, "Cloudy", false},
    {SkyKind::kMostlyCloudy, "Mostly Cloudy", false},
    {SkyKind::kPartlyCloudy, "Partly Cloudy", false},
    {SkyKind::kScatteredClouds, "Scattered Clouds", false},
    {SkyKind::kMostlyClear, "Mostly Clear", false},
    {SkyKind::kClear, "Clear", false},
}};

// Indexes by the enum's value and does not look at the row's own kind, so a row out of place would
// give another kind's text without any error.
const Phrase& PhraseOf(SkyKind kind) {
  return kPhrases[static_cast<std::size_t>(kind)];
}

Sky Make(SkyKind kind, Intensity intensity = Intensity::kModerate,
         bool nearby = false) {
  Sky sky;
  sky.kind = kind;
  // "+FG" is parsed as heavy, but the fog phrase takes no intensity, so the Sky holds kModerate.
  sky.intensity =
      PhraseOf(kind).takes_intensity ? intensity : Intensity::kModerate;
  sky.nearby = nearby;
  return sky;
}

// Relies on the enum starting with the funnel and thunder kinds and on kThunderstorm being the
// last of them; a kind inserted before it would count as one too.
bool IsThunderOrFunnel(SkyKind kind) { return kind <= SkyKind::kThunderstorm; }

// One METAR weather group ("-SHRA", "VCTS", "+FC"), split into its codes.
struct WeatherGroup {
  // Stays moderate when the token has no sign, which is how METAR writes moderate weather.
  Intensity intensity = Intensity::kModerate;
  bool nearby = false;
  // Two-letter codes in the order written. KindOfGroup asks only whether a code is present, so
  // their order has no effect.
  std::vector<std::string> codes;
  bool Has(std::string_view code) const {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }
};

// Descriptors, precipitation, obscurations and the rest, as METAR codes
// them.
constexpr std::array<std::string_view, 30> kWeatherCodes = {
    "MI", "PR", "BC", "DR", "BL", "SH", "TS", "FZ", "DZ", "RA",
    "SN", "SG", "IC", "PL", "GR", "GS", "UP", "BR", "FG", "FU",
    "VA", "DU", "SA", "HZ", "PY", "PO", "SQ", "FC", "SS", "DS"};

// Strips the sign, then "VC", then cuts the rest into pairs: "-SHRA" gives light with SH and RA,
// "VCTS" gives nearby with TS. It is all or nothing: a single unknown pair rejects the whole
// token, so other METAR text is not half read as weather.
std::optional<WeatherGroup> ParseGroup(std::string_view token) {
  WeatherGroup group;
  if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
    group.intensity =
        token.front() == '-' ? Intensity::kLight : Intensity::kHeavy;
    token.remove_prefix(1);
  }
  // substr at position 0 is valid on an empty view too, so a lone "-" passes through here and is
  // refused by the check below.
  if (token.substr(0, 2) == "VC") {
    group.nearby = true;
    token.remove_prefix(2);
  }
  // A bare sign or "VC" leaves nothing to read, and an odd length cannot be cut into pairs. The
  // even length also means that substr in the loop gives two whole letters each time.
  if (token.empty() || token.size() % 2 != 0) return std::nullopt;
  for (std::size_t at = 0; at < token.size(); at += 2) {
    const std::string_view code = token.substr(at, 2);
    if (code == "RE") return std::nullopt;  // recent, not present, weather
    if (std::find(kWeatherCodes.begin(), kWeatherCodes.end(), code) ==
        kWeatherCodes.end()) {
      return std::nullopt;
    }
    group.codes.emplace_back(code);
  }
  return group;
}

// The order of the tests decides the result: combinations come before the single codes they
// contain, so "TSRA" is thunder with rain and not just rain. A group that names no weather by
// itself, such as "BL" or "MI" alone, gives nothing.
std::optional<SkyKind> KindOfGroup(const WeatherGroup& g) {
  if (g.Has("FC")) {
    // METAR writes a tornado as "+FC" and a funnel cloud as "FC". The sign is used up in this
    // choice, since neither phrase takes an intensity.
    return g.intensity == Intensity::kHeavy ? SkyKind::kTornado
                                            : SkyKind::kFunnelCloud;
  }
  if (g.Has("TS")) {
    if (g.Has("SN")) return SkyKind::kThunderstormAndSnow;
    if (g.Has("GR") || g.Has("GS")) return SkyKind::kThunderstormAndHail;
    // SH counts as rain here, because snow and hail were tested just above.
    if (g.Has("RA") || g.Has("DZ") || g.Has("UP") || g.Has("PL") ||
        g.Has("SH")) {
      return SkyKind::kThunderstormAndRain;
    }
    return SkyKind::kThunderstorm;
  }
  if (g.Has("FZ")) {
    if (g.Has("RA")) return SkyKind::kFreezingRain;
    if (g.Has("DZ")) return SkyKind::kFreezingDrizzle;
    if (g.Has("FG")) return SkyKind::kFreezingFog;
  }
  if (g.Has("PL")) return SkyKind::kSleet;
  // Mixtures are tested before blowing snow and showers, so "SHRASN" is rain and snow, not snow
  // showers.
  if (g.Has("SN")) {
    if (g.Has("RA") || g.Has("DZ")) return SkyKind::kRainAndSnow;
    if (g.Has("BL") || g.Has("DR")) return SkyKind::kBlowingSnow;
    if (g.Has("SH")) return SkyKind::kSnowShowers;
    return SkyKind::kSnow;
  }
  if (g.Has("SG")) return SkyKind::kSnowGrains;
  if (g.Has("GS")) return SkyKind::kSnowPellets;
  if (g.Has("IC")) return SkyKind::kIceCrystals;
  if (g.Has("GR")) return SkyKind::kHail;
  // SH without any precipitation code counts as rain showers, which is how "VCSH" gets a kind.
  if (g.Has("RA") || g.Has("SH")) {
    return g.Has("SH") ? SkyKind::kRainShowers : SkyKind::kRain;
  }
  if (g.Has("UP")) return SkyKind::kRain;
  if (g.Has("DZ")) return SkyKind::kDrizzle;
  if (g.Has("FG")) return SkyKind::kFog;
  if (g.Has("BR") || g.Has("PY")) return SkyKind::kMist;
  if (g.Has("FU")) return SkyKind::kSmoke;
  if (g.Has("VA")) return SkyKind::kVolcanicAsh;
  if (g.Has("DU") || g.Has("SA") || g.Has("PO") || g.Has("SS") || g.Has("DS")) {
    return SkyKind::kDust;
  }
  if (g.Has("HZ")) return SkyKind::kHaze;
  return std::nullopt;
}

// Reads the groups between blanks one by one and keeps the kind that comes first in the enum: "-RA
// BR" gives light rain, as kRain stands before kMist. Groups that cannot be read are passed over
// and the rest still count. When two groups give the same kind, the earlier one stays, with its
// own intensity.
std::optional<Sky> FromMetarWeather(std::string_view weather,
                                    bool with_nearby) {
  std::optional<Sky> best;
  while (!weather.empty()) {
    const std::size_t blank = weather.find(' ');
    const std::string_view token = weather.substr(0, blank);
    // After the last token there is no blank, so the whole remainder is removed and the loop ends.
    // Two blanks in a row make an empty token, which ParseGroup refuses.
    weather.remove_prefix(blank == std::string_view::npos ? weather.size()
                                                          : blank + 1);
    const std::optional<WeatherGroup> group = ParseGroup(token);
    if (!group) continue;
    const std::optional<SkyKind> kind = KindOfGroup(*group);
    if (!kind) continue;
    // This must come before the comparison, or distant showers would push out what is at the
    // station. "VCSH BR" gives mist when with_nearby is false, and rain showers nearby when it is
    // true.
    if (group->nearby && !with_nearby && !IsThunderOrFunnel(*kind)) continue;
    if (!best || *kind < best->kind) {
      best = Make(*kind, group->intensity, group->nearby);
    }
  }
  return best;
}

}  // namespace

std::string SkyText(const Sky& sky) {
  const Phrase& phrase = PhraseOf(sky.kind);
  std::string text = phrase.text;
  // Weather nearby goes without its intensity, which is the station's to
  // tell, and which would make the longest texts too long.
  if (phrase.takes_intensity && sky.intensity != Intensity::kModerate &&
      !sky.nearby) {
    const char* word = sky.intensity == Intensity::kLight ? "Light " : "Heavy ";
    // Thunder with precipitation: the intensity is the precipitation's.
    const std::size_t and_at = text.find(" and ");
    // " and " is five characters long, so the word lands right before the second part:
    // "Thunderstorms and Heavy Rain". Thundersnow has no " and " and takes the word in front,
    // "Heavy Thundersnow". The test on the kind keeps "Rain and Snow" out of this branch, so it
    // becomes "Light Rain and Snow".
    if (sky.kind <= SkyKind::kThunderstormAndRain &&
        and_at != std::string::npos) {
      text.insert(and_at + 5, word);
    } else {
      text.insert(0, word);
    }
  }
  if (sky.nearby) text += " Nearby";
  return text;
}

// Looks for words in the lower-cased text, and the first test that matches wins. Weather is
// therefore tested before cloud cover, and longer phrases before the shorter ones inside them.
// "Light Rain and Fog/Mist" gives light rain because "rain" is tested before "mist".
std::optional<Sky> SkyFromNwsText(std::string_view description) {
  const std::string t = AsciiLower(description);
  // Read once for the whole text and handed to every kind; Make drops it where the phrase has no
  // place for it.
  const Intensity intensity = Contains(t, "light")   ? Intensity::kLight
                              : Contains(t, "heavy") ? Intensity::kHeavy
                                                     : Intensity::kModerate;
  const bool nearby = Contains(t, "vicinity");
  auto make = [&](SkyKind kind) { return Make(kind, intensity, nearby); };

  if (Contains(t, "tornado")) return make(SkyKind::kTornado);
  if (Contains(t, "funnel")) return make(SkyKind::kFunnelCloud);
  if (Contains(t, "thunder") || Contains(t, "tstm") || Contains(t, "t-storm")) {
    if (Contains(t, "snow")) return make(SkyKind::kThunderstormAndSnow);
    if (Contains(t, "hail")) return make(SkyKind::kThunderstormAndHail);
    if (Contains(t, "rain") || Contains(t, "shower") ||
        Contains(t, "drizzle")) {
      return make(SkyKind::kThunderstormAndRain);
    }
    return make(SkyKind::kThunderstorm);
  }
  // Both freezing kinds must be tested before the plain "rain" and "drizzle" below, which would
  // match the same texts.
  if (Contains(t, "freezing rain")) return make(SkyKind::kFreezingRain);
  if (Contains(t, "freezing drizzle")) return make(SkyKind::kFreezingDrizzle);
  if (Contains(t, "ice pellets") || Contains(t, "sleet"))
    return make(SkyKind::kSleet);
  // Ice pellets were taken just above, so "pellets" in this block means snow pellets. Rain or
  // drizzle beside the snow is tested first, which makes "Rain and Snow Showers" a mixture and not
  // snow showers.
  if (Contains(t, "snow")) {
    if (Contains(t, "rain") || Contains(t, "drizzle"))
      return make(SkyKind::kRainAndSnow);
    if (Contains(t, "blowing") || Contains(t, "drifting")) {
      return make(SkyKind::kBlowingSnow);
    }
    if (Contains(t, "shower")) return make(SkyKind::kSnowShowers);
    if (Contains(t, "grains")) return make(SkyKind::kSnowGrains);
    if (Contains(t, "pellets")) return make(SkyKind::kSnowPellets);
    return make(SkyKind::kSnow);
  }
  if (Contains(t, "hail")) return make(SkyKind::kHail);
  if (Contains(t, "ice crystals")) return make(SkyKind::kIceCrystals);
  if (Contains(t, "rain") || Contains(t, "shower")) {
    return make(Contains(t, "shower") ? SkyKind::kRainShowers : SkyKind::kRain);
  }
  if (Contains(t, "precipitation")) return make(SkyKind::kRain);
  if (Contains(t, "drizzle")) return make(SkyKind::kDrizzle);
  if (Contains(t, "freezing fog")) return make(SkyKind::kFreezingFog);
  // The weather service writes mist (BR) as "Fog/Mist".
  if (Contains(t, "mist")) return make(SkyKind::kMist);
  // Reached only by texts with neither "freezing fog" nor "mist", since both are tested earlier.
  if (Contains(t, "fog")) return make(SkyKind::kFog);
  if (Contains(t, "smoke")) return make(SkyKind::kSmoke);
  if (Contains(t, "volcanic")) return make(SkyKind::kVolcanicAsh);
  if (Contains(t, "dust") || Contains(t, "sand")) return make(SkyKind::kDust);
  if (Contains(t, "haze")) return make(SkyKind::kHaze);
  if (Contains(t, "overcast")) return make(SkyKind::kOvercast);
  // The qualified covers have to come before the plain "cloudy", "clear" and "sunny" below, which
  // they contain; otherwise "Mostly Cloudy" would read as cloudy.
  if (Contains(t, "mostly cloudy")) return make(SkyKind::kMostlyCloudy);
  if (Contains(t, "partly cloudy") || Contains(t, "partly sunny")) {
    return make(SkyKind::kPartlyCloudy);
  }
  if (Contains(t, "mostly clear") || Contains(t, "mostly sunny") ||
      Contains(t, "few clouds")) {
    return make(SkyKind::kMostlyClear);
  }
  if (Contains(t, "scattered clouds")) return make(SkyKind::kScatteredClouds);
  if (Contains(t, "cloudy")) return make(SkyKind::kCloudy);
  if (Contains(t, "clear") || Contains(t, "fair") || Contains(t, "sunny")) {
    return make(SkyKind::kClear);
  }
  return std::nullopt;
}

// The code must match as a whole, in either letter case: "OVC" is known, "OVC010" is not. A
// vertical visibility ("VV") means the sky is hidden, so it counts as overcast.
std::optional<Sky> SkyFromCloudAmount(std::string_view amount) {
  const std::string a = AsciiLower(amount);
  if (a == "ovc" || a == "ovx" || a == "vv") return Make(SkyKind::kOvercast);
  if (a == "bkn") return Make(SkyKind::kMostlyCloudy);
  if (a == "sct") return Make(SkyKind::kScatteredClouds);
  if (a == "few") return Make(SkyKind::kMostlyClear);
  if (a == "skc" || a == "clr" || a == "nsc" || a == "ncd" || a == "cavok") {
    return Make(SkyKind::kClear);
  }
  return std::nullopt;
}

std::optional<Sky> SkyFromCloudAmounts(
    const std::vector<std::string>& amounts) {
  std::optional<Sky> fullest;
  for (const std::string& amount : amounts) {
    const std::optional<Sky> sky = SkyFromCloudAmount(amount);
    // Covers stand in the enum from fullest to clearest, so the smaller kind is the fuller one:
    // FEW, BKN and SCT together give the mostly cloudy of BKN. Unknown amounts are passed over; if
    // none is known, or the list is empty, the result is nothing.
    if (sky && (!fullest || sky->kind < fullest->kind)) fullest = sky;
  }
  return fullest;
}

std::optional<Sky> SkyFromMetarWeather(std::string_view weather) {
  return FromMetarWeather(weather, false);
}

std::optional<Sky> SkyFromMetarWeatherNearby(std::string_view weather) {
  return FromMetarWeather(weather, true);
}

// Maps listed codes only; 4, for example, gives nothing and is not moved to a neighbour. Drizzle,
// rain and snow have three codes each for light, moderate and heavy, so 61 ends up as "Light
// Rain".
std::optional<Sky> SkyFromWeatherCode(int code) {
  using K = SkyKind;
  constexpr Intensity kL = Intensity::kLight;
  constexpr Intensity kM = Intensity::kModerate;
  constexpr Intensity kH = Intensity::kHeavy;
  switch (code) {
    case 0:
      return Make(K::kClear);
    case 1:
      return Make(K::kMostlyClear);
    case 2:
      return Make(K::kPartlyCloudy);
    case 3:
      return Make(K::kOvercast);
    case 45:
      return Make(K::kFog);
    case 48:
      return Make(K::kFreezingFog);
    case 51:
      return Make(K::kDrizzle, kL);
    case 53:
      return Make(K::kDrizzle, kM);
    case 55:
      return Make(K::kDrizzle, kH);
    // Freezing drizzle (56, 57) and freezing rain (66, 67) have two degrees, given as light and
    // moderate; snow showers (85, 86) have two as well, given as light and heavy.
    case 56:
      return Make(K::kFreezingDrizzle, kL);
    case 57:
      return Make(K::kFreezingDrizzle, kM);
    case 61:
      return Make(K::kRain, kL);
    case 63:
      return Make(K::kRain, kM);
    case 65:
      return Make(K::kRain, kH);
    case 66:
      return Make(K::kFreezingRain, kL);
    case 67:
      return Make(K::kFreezingRain, kM);
    case 71:
      return Make(K::kSnow, kL);
    case 73:
      return Make(K::kSnow, kM);
    case 75:
      return Make(K::kSnow, kH);
    case 77:
      return Make(K::kSnowGrains);
    case 80:
      return Make(K::kRainShowers, kL);
    case 81:
      return Make(K::kRainShowers, kM);
    case 82:
      return Make(K::kRainShowers, kH);
    case 85:
      return Make(K::kSnowShowers, kL);
    case 86:
      return Make(K::kSnowShowers, kH);
    case 95:
      return Make(K::kThunderstorm);
    case 96:
      return Make(K::kThunderstormAndHail);
    // SkyText puts the intensity on the hail, so 99 reads "Thunderstorms and Heavy Hail" and 96
    // "Thunderstorms and Hail".
    case 99:
      return Make(K::kThunderstormAndHail, kH);
    default:
      return std::nullopt;
  }
}

}  // namespace zephlow::companion::bridge
