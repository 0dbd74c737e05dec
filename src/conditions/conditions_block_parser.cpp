// The pure half of ParseConditions: from the page's block to its results.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "conditions/parse_conditions.h"
#include "platform/notify_icon.h"

namespace zephlow::conditions {
namespace {

constexpr std::size_t kTipMax = platform::kTipFieldLength - 1;

constexpr char kNotAvailable[] = "n/a";

std::string ParseMessage(char number) {
  std::string text = "Error (P0) occurred parsing data.  Please try again in "
                     "a few minutes.";
  text[8] = number;
  return text;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The block with positions counted from 1, as the offsets are written.
class Block {
 public:
  explicit Block(std::string_view text) : text_(text.substr(0, kBlockLength)) {
    std::transform(text_.begin(), text_.end(), lower_.begin(), LowerAscii);
  }

  // Position of the first `word` (given in lower case) at or after `from`,
  // ignoring letter case; 0 when there is none.
  int Find(std::string_view word, int from) const {
    if (from < 1) from = 1;
    if (static_cast<std::size_t>(from) > text_.size()) return 0;
    const auto at = std::string_view(lower_.data(), text_.size())
                        .find(word, static_cast<std::size_t>(from - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }

  // `length` characters from `from` on, fewer where the block ends. A
  // negative length or a start before the block cannot be cut.
  bool Cut(int from, int length, std::string_view* out) const {
    if (length < 0 || from < 1) return false;
    if (static_cast<std::size_t>(from) > text_.size()) {
      *out = {};
    } else {
      *out = text_.substr(static_cast<std::size_t>(from - 1),
                          static_cast<std::size_t>(length));
    }
    return true;
  }

  // The same stretch in lower case, for the sky words.
  std::string_view Lower(std::string_view cut) const {
    if (cut.empty()) return {};
    return {lower_.data() + (cut.data() - text_.data()), cut.size()};
  }

 private:
  std::string_view text_;
  std::array<char, kBlockLength> lower_{};
};

struct SkyWord {
  std::string_view word;
  const char* key;
};

// First match wins, so the longer phrases come before the words they hold.
constexpr std::array<SkyWord, 14> kSkyWords = {{
    {"sun ", "sun"},
    {"clear", "sun"},
    {"mostly cloud", "mcloudy"},
    {"scattered clouds", "scatter"},
    {"partly cloud", "pcloudy"},
    {"cloud", "cloud"},
    {"overcast", "mcloudy"},
    {"haze", "haze"},
    {"fog", "mcloudy"},
    {"snow", "snow"},
    {"thunderstorm", "bolt"},
    {"rain", "rain"},
    {"mist", "mist"},
    {"drizzle", "mist"},
}};

std::optional<std::string> SkyKeyOfLower(std::string_view lower_text) {
  for (const SkyWord& sky : kSkyWords) {
    if (lower_text.find(sky.word) != std::string_view::npos) {
      return std::string(sky.key);
    }
  }
  return std::nullopt;
}

bool HasParenAfterFirst(std::string_view text) {
  const auto paren = text.find('(');
  return paren != std::string_view::npos && paren > 0;
}

std::string Tip(std::string text) {
  if (text.size() > kTipMax) text.resize(kTipMax);
  return text;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : block_(text) {}

  ParseResult Run() {
    result_.end = Parse();
    return std::move(result_);
  }

 private:
  // Each of these notes a step and keeps the end state up to date.
  void Set(Field field, std::string_view text) {
    result_.labels[static_cast<std::size_t>(field)] = std::string(text);
    result_.steps.push_back(
        {ParseStep::Kind::kLabel, std::string(text), field});
  }
  void Caption(std::string text) {
    result_.caption = text;
    result_.steps.push_back({ParseStep::Kind::kCaption, std::move(text)});
  }
  void SendTip(std::string text) {
    text = Tip(std::move(text));
    result_.tips.push_back(text);
    result_.steps.push_back({ParseStep::Kind::kTip, std::move(text)});
  }
  void SkyPicture(std::optional<std::string> key) {
    result_.icon_key = key;
    if (key) result_.steps.push_back({ParseStep::Kind::kSkyPicture, *key});
  }
  void Message(char number) {
    std::string text = ParseMessage(number);
    result_.messages.push_back(text);
    result_.steps.push_back({ParseStep::Kind::kMessage, std::move(text)});
  }

  // A value `gap` characters behind its marker, cut to the length of the
  // next marker's position. A missing marker gives "n/a" and its message;
  // either way the cursor moves to the marker's place plus `gap` (so to
  // `gap` itself when the marker is missing).
  int ValueStep(std::string_view marker, int gap, std::string_view next,
                char message, Field field, int cursor) {
    const int at = block_.Find(marker, cursor);
    if (at == 0) {
      Message(message);
      Set(field, kNotAvailable);
    } else {
      std::string_view cut;
      block_.Cut(at + gap, block_.Find(next, at + gap), &cut);
      Set(field, cut);
    }
    return at + gap;
  }

  ParseEnd Parse() {
    std::string_view cut;

    // Place, from the page title.
    const int u = block_.Find("underground:", 1);
    if (u == 0) {
      Message('1');
      return ParseEnd::kNoPlace;
    }
    const int w = block_.Find("weather", u);
    if (!block_.Cut(u + 12, w - (u + 12), &cut)) return ParseEnd::kNoPlaceEnd;
    result_.place_text = std::string(TrimBlanks(cut));
    Caption("Zephlow - " + result_.place_text);

    // Observation line.
    int cursor = 0;
    if (const int c = block_.Find("conditions at", 1); c > 0) {
      const int o = block_.Find(" on ", c);
      if (!block_.Cut(c, o - c, &cut)) return ParseEnd::kNoObservationEnd;
      Set(Field::lblConditions, cut);
      cursor = c;
    } else {
      const int d = block_.Find("updated:", 1);
      if (d == 0) {
        Message('2');
        return ParseEnd::kNoObservation;
      }
      const int o = block_.Find(" on ", d + 9);
      if (!block_.Cut(d + 9, o - (d + 9), &cut)) {
        return ParseEnd::kNoObservationEnd;
      }
      Set(Field::lblConditions, "Conditions at " + std::string(cut));
      cursor = d + 9;
    }

    // Temperature; the tip starts with its first five characters.
    const int t = block_.Find("temperature", cursor);
    if (t == 0) {
      Message('3');
      return ParseEnd::kNoTemperature;
    }
    const int v = t + 13;
    std::string_view temperature;
    block_.Cut(v, v + 5, &temperature);
    Set(Field::lblTemp2, temperature);
    const std::string_view tip_temperature = temperature.substr(0, 5);
    SendTip(std::string(tip_temperature));
    cursor = v;

    // A heat-index line, when the page has one, is only stepped over.
    if (const int h = block_.Find("heatindex", cursor); h > 0) cursor = h + 12;

    cursor = ValueStep("humidity", 10, "wind", '4', Field::lblHumid2, cursor);
    cursor = ValueStep("wind", 6, "pressure", '5', Field::lblWind2, cursor);
    cursor = ValueStep("pressure", 10, "conditions", '6', Field::lblPress2,
                       cursor);

    // Sky conditions: both markers searched from the same cursor.
    Set(Field::lblSky2, kNotAvailable);
    {
      const int c = block_.Find("conditions", cursor);
      const int i = block_.Find("visibility", cursor);
      std::string_view sky_cut;
      block_.Cut(c + 12, i, &sky_cut);
      const std::string_view sky = TrimBlanks(sky_cut);
      const int tip_length = i - (c + 12) - 2;
      if (c == 0) {
        Message('7');
      } else {
        cursor = c + 12;
        if (tip_length < 0) return ParseEnd::kNoSkyEnd;
        std::string tip(tip_temperature);
        tip += " && ";
        tip += sky.substr(0, static_cast<std::size_t>(tip_length));
        tip += ' ';
        SendTip(std::move(tip));
        Set(Field::lblSky2, sky);
        SkyPicture(SkyKeyOfLower(block_.Lower(sky)));
      }
    }

    if (const int i = block_.Find("visibility", cursor); i == 0) {
      Set(Field::lblVisible2, kNotAvailable);
      cursor = 12;
    } else {
      block_.Cut(i + 12, block_.Find("sunrise", i + 12), &cut);
      Set(Field::lblVisible2, cut);
      cursor = i + 12;
    }

    int s = 0;
    if (const int r = block_.Find("sunrise", cursor); r == 0) {
      Set(Field::lblSunrise2, kNotAvailable);
      cursor = 8;
    } else {
      s = block_.Find("sunset", r + 8);
      block_.Cut(r + 8, s, &cut);
      Set(Field::lblSunrise2, cut);
      cursor = r + 8;
    }
    const int sunrise_cursor = cursor;

    // Sunset and moonrise show only when their text holds a "(" after its
    // first character: without it the cut did not land on a time.
    const int a = s + 7;
    block_.Cut(a, a + 15, &cut);
    Set(Field::lblSunset2, HasParenAfterFirst(cut) ? cut : kNotAvailable);
    cursor = a;

    Set(Field::lblMoonrise2, kNotAvailable);
    {
      const int m = block_.Find("moon rise", cursor) + 9;
      block_.Cut(m, m + 15, &cut);
      if (HasParenAfterFirst(cut)) Set(Field::lblMoonrise2, cut);
    }
    cursor = sunrise_cursor;

    Set(Field::lblMoonset2, kNotAvailable);
    {
      const int m = block_.Find("moon set", cursor) + 8;
      const int f = block_.Find("moon phase", m);
      if (f > 1) {
        block_.Cut(m, f, &cut);
        Set(Field::lblMoonset2, cut);
      }
    }
    return ParseEnd::kComplete;
  }

  Block block_;
  ParseResult result_;
};

}  // namespace

ParseResult ParseConditionsBlock(std::string_view block) {
  if (block.size() < kBlockLength) return ParseResult{};
  return Parser(block).Run();
}

std::optional<std::string> SkyConditionKey(std::string_view sky_text) {
  std::string lower(sky_text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return SkyKeyOfLower(lower);
}

}  // namespace zephlow::conditions
