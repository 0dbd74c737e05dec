/*
 * Builds the complete text of the conditions file from a page of value texts, or refuses it with a
 * reason. Every value is first made printable and cut to length, and the word checks then run on
 * that fitted text, so what is checked is what gets written. Most checks look at single values;
 * the sky words are looked for in the finished lines that follow the sky line. Filler comes last,
 * once nothing can be refused any more.
 */
#include "companion/bridge/conditions/conditions_file.h"

#include <array>
#include <string_view>

#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

constexpr char kLineEnd[] = "\r\n";
// With its CR LF each filler line adds 42 characters.
constexpr std::string_view kFillerLine =
    "----------------------------------------";  // 40

// Searched for without regard to case, each from a cursor that the line
// before left; a value holding one would catch the search.
constexpr std::array<std::string_view, 16> kMarkerWords = {
    "underground:", "weather",    "conditions at", "updated:",
    "temperature",  "heatindex",  "humidity",      "wind",
    "pressure",     "conditions", "visibility",    "sunrise",
    "sunset",       "moon rise",  "moon set",      "moon phase"};
// What the title may not hold: the searches that start at the top.
constexpr std::array<std::string_view, 4> kTitleWords = {
    "underground:", "weather", "conditions at", "updated:"};
// The blank in "sun " matters: without it the Sunrise and Sunset markers, which are part of the
// text searched, would match on every page.
constexpr std::array<std::string_view, 14> kSkyWords = {
    "sun ",         "clear",  "mostly cloud", "scattered clouds",
    "partly cloud", "cloud",  "overcast",     "haze",
    "fog",          "snow",   "thunderstorm", "rain",
    "mist",         "drizzle"};

template <std::size_t N>
std::string_view FoundWord(std::string_view text,
                           const std::array<std::string_view, N>& words) {
  // The text alone is lowered, so the words in the tables must be written in lower case.
  const std::string lower = AsciiLower(text);
  for (const std::string_view word : words) {
    // Table order decides which word is reported, not the position in the text.
    if (lower.find(word) != std::string::npos) return word;
  }
  return {};
}

}  // namespace

std::string FitValue(std::string_view text, std::size_t max_length) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // A dropped character leaves no blank behind: "a", tab, "b" becomes "ab".
    if (c < 0x20 || c >= 0x7F) continue;
    // Compared with what was kept, not with the input, so two blanks around a dropped character
    // also become one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  // Cut before the trailing blanks go, since the cut itself may end on a blank; the result can
  // then be shorter than `max_length`.
  if (out.size() > max_length) out.resize(max_length);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::optional<std::string> ConditionsFileText(const ConditionsPage& page,
                                              std::string* problem) {
  struct Line {
    const char* marker;
    std::string value;
    const char* end;
  };
  // The order is the file's order, and the code below relies on it: index 0 is the place, index 6
  // the sky, and 7 to 12 are the lines after the sky.
  const std::array<Line, 13> lines = {{
      {"Underground: ", FitValue(page.place, kMaxPlace), " Weather"},
      {"Conditions at ",
       FitValue(page.observed_time, kMaxObservedTime) + " on " +
           FitValue(page.observed_date, kMaxObservedDate),
       ""},
      {"Temperature: ", FitValue(page.temperature, kMaxShortValue), ""},
      {"Humidity: ", FitValue(page.humidity, kMaxHumidity), ""},
      {"Wind: ", FitValue(page.wind, kMaxWind), ""},
      {"Pressure: ", FitValue(page.pressure, kMaxShortValue), ""},
      {"Conditions: ", FitValue(page.sky, kMaxSky), ""},
      {"Visibility: ", FitValue(page.visibility, kMaxShortValue), ""},
      {"Sunrise ", FitValue(page.sunrise, kMaxShortValue), ""},
      {"Sunset ", FitValue(page.sunset, kMaxShortValue), ""},
      {"Moon Rise", FitValue(page.moon_rise, kMaxShortValue), ""},
      {"Moon Set", FitValue(page.moon_set, kMaxShortValue), ""},
      {"Moon Phase: ", FitValue(page.moon_phase, kMaxShortValue), ""},
  }};
  // `problem` may be null; the refusal is then given without a reason.
  auto refuse = [problem](std::string why) -> std::optional<std::string> {
    if (problem != nullptr) *problem = std::move(why);
    return std::nullopt;
  };

  // The place is the one value that must not be empty; other empty values are written as a bare
  // marker.
  if (lines[0].value.empty()) return refuse("no place text");
  if (const auto word = FoundWord(lines[0].value, kTitleWords); !word.empty()) {
    return refuse("the place text holds \"" + std::string(word) + "\"");
  }
  // The time is tested by itself because the joined value of this line has its own " on " between
  // time and date.
  if (FitValue(page.observed_time, kMaxObservedTime).find(" on ") !=
      std::string::npos) {
    return refuse("the observation time holds \" on \"");
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The value alone is searched, as its marker is itself made of these words.
    if (const auto word = FoundWord(lines[i].value, kMarkerWords);
        !word.empty()) {
      return refuse(std::string("the value after \"") + lines[i].marker +
                    "\" holds \"" + std::string(word) + "\"");
    }
  }

  std::string text;
  std::string after_sky;  // lines 8 to 13: Zephlow's sky search runs on there
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line =
        std::string(lines[i].marker) + lines[i].value + lines[i].end + kLineEnd;
    text += line;
    if (i >= 7) after_sky += line;
  }
  // Checked on whole lines: a word may also form across a value's end.
  if (const auto word = FoundWord(after_sky, kSkyWords); !word.empty()) {
    return refuse("a value after the sky line holds \"" + std::string(word) +
                  "\"");
  }
  // Text of 430 characters gets two filler lines: 472, then 514. Text already long enough gets
  // none.
  while (text.size() < kMinimumFileLength) {
    text += kFillerLine;
    text += kLineEnd;
  }
  return text;
}

}  // namespace zephlow::companion::bridge
