/*
 * Rewrites the figures and unit words on the first line of a written text for the chosen unit
 * system and joins the untouched remainder back on. Temperatures, comfort indices and tips go
 * through a strict reader that must recognise the text's form, or the text comes back as it was.
 * Wind, pressure and visibility go through ReplaceFigures, which scans a line and converts the
 * matches it finds. Both paths parse a number into a Figure of integers, so no floating point
 * enters before the single rounding step. The functions share no mutable state, but their string
 * views point into the caller's text.
 */
#include "units/shown_texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::units {
namespace {

using Wide = __int128;

// More digits than this are no weather figure; the text is left alone
// (and the exact products below stay far inside 128 bits).
constexpr int kMaxDigits = 15;

// Plain range checks, independent of the locale, so the bytes of a degree sign count as neither
// digit nor letter.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// A decimal figure as written: its exact value is digits / 10^decimals.
struct Figure {
  // Offsets into the text that was read; `end` is one past the last digit, where the unit search
  // goes on.
  std::size_t begin = 0;
  std::size_t end = 0;
  Wide digits = 0;
  // Written trailing zeros count: "30.00" is digits 3000 with decimals 2.
  int decimals = 0;
};

// The figure at `at`: a sign when `signed_figure`, digits, and a point with
// digits after it.
std::optional<Figure> ReadFigure(std::string_view text, std::size_t at,
                                 bool signed_figure) {
  Figure figure;
  figure.begin = at;
  std::size_t i = at;
  bool negative = false;
  if (signed_figure && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Counts digits on both sides of the point, leading zeros included, so the limit covers the
  // whole figure.
  int count = 0;
  const auto take_digits = [&](bool after_point) {
    while (i < text.size() && IsDigit(text[i])) {
      // A sixteenth digit makes the whole read fail instead of cutting the figure short, which
      // would convert a wrong value.
      if (++count > kMaxDigits) return false;
      figure.digits = figure.digits * 10 + (text[i] - '0');
      if (after_point) ++figure.decimals;
      ++i;
    }
    return true;
  };
  if (!take_digits(false)) return std::nullopt;
  const int whole_digits = count;
  // The point is taken only when a digit follows, so in "72." the figure ends before the point,
  // which stays in the text as punctuation.
  if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
    ++i;
    if (!take_digits(true)) return std::nullopt;
  }
  // A figure without a whole part, such as ".5", is refused even though its decimals were read.
  if (whole_digits == 0) return std::nullopt;
  // The sign goes on the complete integer, so "-0.5" keeps it as -5 with one decimal, and "-0"
  // becomes plain 0.
  if (negative) figure.digits = -figure.digits;
  figure.end = i;
  return figure;
}

// num / den (den > 0) to `decimals` places, halves away from zero, as an
// integer count of 10^-decimals.
Wide RoundedScaled(Wide num, Wide den, int decimals) {
  // Scaling up before the division keeps the wanted decimals: 0.25 miles to two places has num
  // 40233600 and den 100000000, giving 4023360000 here and 40 hundredths at the end.
  const Wide scaled = num * PowerOfTen(decimals);
  const bool negative = scaled < 0;
  // Integer division truncates toward zero, so rounding is done on the magnitude and the sign put
  // back; -2.5 then becomes -3, just as 2.5 becomes 3.
  const Wide magnitude = negative ? -scaled : scaled;
  // Adds one half before dividing, with both sides doubled so that an odd `den` needs no fraction.
  const Wide rounded = (2 * magnitude + den) / (2 * den);
  return negative ? -rounded : rounded;
}

// `scaled` counts of 10^-decimals, without trailing zeros; 0 has no sign.
std::string ScaledText(Wide scaled, int decimals) {
  const bool negative = scaled < 0;
  Wide magnitude = negative ? -scaled : scaled;
  std::string digits;
  // The body runs once even for 0, which yields "0" and not an empty string.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  if (decimals > 0) {
    // Pads so that at least one digit stands before the point: 5 with two decimals becomes "005",
    // then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
      digits.insert(0, static_cast<std::size_t>(decimals) - digits.size() + 1,
                    '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    while (digits.back() == '0') digits.pop_back();
    // The zero loop stops at the point, so "10.0" has become "10." here and loses the point too.
    // Whole numbers skip this block, otherwise 100 would shrink to "1".
    if (digits.back() == '.') digits.pop_back();
  }
  if (negative && digits != "0") digits.insert(digits.begin(), '-');
  return digits;
}

// The figure times factor_num / factor_den, in whole units.
std::string ScaledFigure(const Figure& figure, Wide factor_num,
                         Wide factor_den) {
  // The figure's decimals move into the denominator. For "30.02" inches that is 3002 * 3386389
  // over 100 * 100000, or 1016.59, shown as 1017.
  return ScaledText(RoundedScaled(figure.digits * factor_num,
                                  PowerOfTen(figure.decimals) * factor_den, 0),
                    0);
}

std::string CelsiusText(const Figure& fahrenheit) {
  // (F - 32) * 5 / 9, exactly.
  const Wide scale = PowerOfTen(fahrenheit.decimals);
  // 32 is scaled to the figure's own decimals before subtracting: "30.5" gives (305 - 320) * 5 =
  // -75 over 90, which rounds to -1.
  return ScaledText(
      RoundedScaled((fahrenheit.digits - 32 * scale) * 5, 9 * scale, 0), 0);
}

// 1 mile = 1.609344 km, 1 inHg = 33.86389 hPa (both exact by definition).
constexpr Wide kKmPerMileNum = 1609344;
constexpr Wide kKmPerMileDen = 1000000;
constexpr Wide kHpaPerInchNum = 3386389;
constexpr Wide kHpaPerInchDen = 100000;

// Picks the precision from the rounded result, not from the raw value, so a figure that rounds up
// to a limit moves to the coarser form. Each attempt starts again from num / den, because rounding
// an already rounded value could shift a half.
std::string KilometresText(const Figure& miles) {
  const Wide num = miles.digits * kKmPerMileNum;
  const Wide den = PowerOfTen(miles.decimals) * kKmPerMileDen;
  const Wide hundredths = RoundedScaled(num, den, 2);
  // 0.62 miles is 0.9978 km, which rounds to 100 hundredths, fails this test and is shown as "1"
  // from the tenths.
  if (hundredths < 100 && hundredths > -100) return ScaledText(hundredths, 2);
  const Wide tenths = RoundedScaled(num, den, 1);
  // 6.2 miles is 9.978 km, which rounds to 100 tenths and so drops through to the whole "10".
  if (tenths < 100 && tenths > -100) return ScaledText(tenths, 1);
  return ScaledText(RoundedScaled(num, den, 0), 0);
}

// The first line of a text and what follows it (its line break on).
struct Lines {
  // Both members are views into the text that was split and must not outlive it.
  std::string_view first;
  std::string_view rest;
};

// Either character ends the line, so "\r\n" stays together at the start of `rest`. Without a break
// `rest` is empty.
Lines SplitFirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), text.substr(end)};
}

// Skips spaces only, not tabs. The result may equal the text's size, so callers check it before
// indexing.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

bool BlanksOnly(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// "72 F", "-1 C", "72°F", "n/a F" (when `not_available` is allowed): a
// figure, blanks and a degree sign, and the unit's letter, at `at`.
struct Temperature {
  // Offsets and views refer to the text passed to ReadTemperature, which has to stay alive while
  // they are used.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::optional<Figure> figure;  // none for "n/a"
  std::string_view figure_text;
  std::string_view separator;  // between the figure and the letter
  char letter = 'F';           // as written
  bool Fahrenheit() const { return Lower(letter) == 'f'; }
};

// `at` may equal the text's size but not exceed it, since substr throws beyond the end. A failure
// anywhere returns nothing, so callers never see a half-read temperature.
std::optional<Temperature> ReadTemperature(std::string_view text,
                                           std::size_t at,
                                           bool not_available = false) {
  Temperature t;
  t.begin = at;
  std::size_t i = at;
  if (not_available && text.substr(at, 3) == "n/a") {
    i = at + 3;
  } else {
    t.figure = ReadFigure(text, at, true);
    if (!t.figure) return std::nullopt;
    i = t.figure->end;
  }
  t.figure_text = text.substr(at, i - at);
  const std::size_t separator_begin = i;
  i = SkipBlanks(text, i);
  // The degree sign is matched as bytes, two in UTF-8 or one in Latin-1, with blanks allowed on
  // both sides.
  if (text.substr(i, 2) == "\xC2\xB0") {
    i = SkipBlanks(text, i + 2);
  } else if (text.substr(i, 1) == "\xB0") {
    i = SkipBlanks(text, i + 1);
  }
  if (i >= text.size()) return std::nullopt;
  const char letter = Lower(text[i]);
  if (letter != 'f' && letter != 'c') return std::nullopt;
  // The letter has to stand alone, or "72 Fog" would be read as 72 F.
  if (i + 1 < text.size() && IsLetter(text[i + 1])) return std::nullopt;
  // Keeps the blanks and degree sign exactly as written, so InCelsius can repeat them between the
  // new figure and letter.
  t.separator = text.substr(separator_begin, i - separator_begin);
  t.letter = text[i];
  t.end = i + 1;
  return t;
}

char CelsiusLetter(char fahrenheit_letter) {
  return fahrenheit_letter == 'f' ? 'c' : 'C';
}

// A temperature line: one temperature, or two with the second in
// parentheses, and blanks around.
struct TemperatureLine {
  Temperature first;
  std::optional<Temperature> second;
  // Meaningful only when `second` is set.
  std::size_t close = 0;  // the ")" after the second
};

std::optional<TemperatureLine> ReadTemperatureLine(std::string_view line) {
  TemperatureLine read;
  // "n/a" is not allowed here, so a line that was read has a figure in both temperatures, and
  // callers may dereference it.
  const auto first = ReadTemperature(line, SkipBlanks(line, 0));
  if (!first) return std::nullopt;
  read.first = *first;
  std::size_t i = first->end;
  if (BlanksOnly(line.substr(i))) return read;
  i = SkipBlanks(line, i);
  // Indexing is in range because the BlanksOnly test above has shown that something other than a
  // space remains.
  if (line[i] != '(') return std::nullopt;
  const auto second = ReadTemperature(line, SkipBlanks(line, i + 1));
  if (!second) return std::nullopt;
  i = SkipBlanks(line, second->end);
  if (i >= line.size() || line[i] != ')') return std::nullopt;
  // Anything after the closing parenthesis rejects the line, so an unfamiliar form is left alone
  // instead of being partly rewritten.
  if (!BlanksOnly(line.substr(i + 1))) return std::nullopt;
  read.second = *second;
  read.close = i;
  return read;
}

// The Celsius figure for a Fahrenheit one: the written temperature's own
// when it pairs the same Fahrenheit figure with one, else converted.
std::string CelsiusFor(const Temperature& fahrenheit,
                       std::string_view temperature) {
  const auto line = ReadTemperatureLine(SplitFirstLine(temperature).first);
  if (line && line->second && line->first.Fahrenheit() &&
      !line->second->Fahrenheit() &&
      line->first.figure_text == fahrenheit.figure_text) {
    return std::string(line->second->figure_text);
  }
  return CelsiusText(*fahrenheit.figure);
}

std::string InCelsius(const Temperature& fahrenheit, std::string_view figure) {
  return std::string(figure) + std::string(fahrenheit.separator) +
         CelsiusLetter(fahrenheit.letter);
}

struct UnitWord {
  std::string_view written;  // lower case
  std::string_view shown;
};

// Every "<figure><blanks><unit word>" of `line` with the figure converted
// by `convert` and the word replaced; the rest as it stands.
template <typename Convert, std::size_t N>
std::string ReplaceFigures(std::string_view line,
                           const std::array<UnitWord, N>& words,
                           Convert convert) {
  // Works left to right, either copying one character or consuming a figure. "NW at 12 mph" copies
  // "NW at ", then converts 12 to 19 and continues after "mph".
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    // A figure may not begin inside a word or another number, so "A12" and the tail of a figure
    // refused for its length are copied through.
    const bool word_start =
        i == 0 ||
        !(IsLetter(line[i - 1]) || IsDigit(line[i - 1]) || line[i - 1] == '.');
    if (word_start && IsDigit(line[i])) {
      if (const auto figure = ReadFigure(line, i, false)) {
        std::size_t j = figure->end;
        std::string_view plus;
        // Carries a "+" across the conversion: "10+ miles" becomes "16+ km".
        if (j < line.size() && line[j] == '+') plus = line.substr(j++, 1);
        const std::size_t unit_at = SkipBlanks(line, j);
        for (const UnitWord& word : words) {
          const std::string_view candidate =
              line.substr(unit_at, word.written.size());
          bool same = candidate.size() == word.written.size();
          for (std::size_t k = 0; same && k < candidate.size(); ++k) {
            same = Lower(candidate[k]) == word.written[k];
          }
          const std::size_t after = unit_at + word.written.size();
          // The word must end here. This keeps "in" from matching the start of "inches" or
          // "inside", so the tables do not depend on their order.
          if (!same || (after < line.size() && IsLetter(line[after]))) {
            continue;
          }
          out += convert(*figure);
          out += plus;
          out += line.substr(j, unit_at - j);
          out += word.shown;
          i = after;
          break;
        }
        // Tells whether a word matched: on a match `i` has moved past the unit, otherwise it still
        // points at the figure's start.
        if (i >= figure->end) continue;
        // Copies an unmatched figure in one piece; the blanks and word after it are handled by the
        // next passes.
        out.append(line.substr(i, figure->end - i));
        i = figure->end;
        continue;
      }
    }
    out += line[i++];
  }
  return out;
}

std::string WithRest(std::string first, std::string_view rest) {
  first += rest;
  return first;
}

constexpr std::array<UnitWord, 1> kSpeedWords{{{"mph", "km/h"}}};
constexpr std::array<UnitWord, 3> kPressureWords{
    {{"inhg", "hPa"}, {"inches", "hPa"}, {"in", "hPa"}}};
constexpr std::array<UnitWord, 3> kDistanceWords{
    {{"miles", "km"}, {"mile", "km"}, {"mi", "km"}}};

}  // namespace

std::string ShownTemperature(std::string_view written, UnitSystem system) {
  if (system == UnitSystem::kUs) return std::string(written);
  const Lines lines = SplitFirstLine(written);
  const auto read = ReadTemperatureLine(lines.first);
  // A line that already leads with Celsius needs no change.
  if (!read || !read->first.Fahrenheit()) return std::string(written);
  const std::string_view line = lines.first;
  const Temperature& f = read->first;
  std::string shown;
  // The text before and after the temperature is kept, so surrounding blanks survive.
  if (!read->second) {
    shown = std::string(line.substr(0, f.begin)) +
            InCelsius(f, CelsiusText(*f.figure)) +
            std::string(line.substr(f.end));
  } else {
    const Temperature& c = *read->second;
    // Two Fahrenheit figures offer no Celsius one to put first.
    if (c.Fahrenheit()) return std::string(written);
    // The page's own figures, swapped: "22 C (72 F)".
    shown = std::string(line.substr(0, f.begin)) +
            std::string(line.substr(c.begin, c.end - c.begin)) +
            std::string(line.substr(f.end, c.begin - f.end)) +
            std::string(line.substr(f.begin, f.end - f.begin)) +
            std::string(line.substr(c.end));
  }
  return WithRest(std::move(shown), lines.rest);
}

std::string ShownWind(std::string_view written, UnitSystem system) {
  // Tests for metric, not for US, because UK shares the miles here; pressure below converts for
  // both.
  if (system != UnitSystem::kMetric) return std::string(written);
  const Lines lines = SplitFirstLine(written);
  return WithRest(ReplaceFigures(lines.first, kSpeedWords,
                                 [](const Figure& mph) {
                                   return ScaledFigure(mph, kKmPerMileNum,
                                                       kKmPerMileDen);
                                 }),
                  lines.rest);
}

std::string ShownPressure(std::string_view written, UnitSystem system) {
  if (system == UnitSystem::kUs) return std::string(written);
  const Lines lines = SplitFirstLine(written);
  return WithRest(ReplaceFigures(lines.first, kPressureWords,
                                 [](const Figure& inches) {
                                   return ScaledFigure(inches, kHpaPerInchNum,
                                                       kHpaPerInchDen);
                                 }),
                  lines.rest);
}

std::string ShownVisibility(std::string_view written, UnitSystem system) {
  if (system != UnitSystem::kMetric) return std::string(written);
  const Lines lines = SplitFirstLine(written);
  return WithRest(ReplaceFigures(lines.first, kDistanceWords, KilometresText),
                  lines.rest);
}

std::string ShownComfortIndex(std::string_view written,
                              std::string_view temperature, UnitSystem system) {
  if (system == UnitSystem::kUs) return std::string(written);
  const Lines lines = SplitFirstLine(written);
  const std::string_view line = lines.first;
  const auto index = ReadTemperature(line, SkipBlanks(line, 0), true);
  // Only blanks may follow the index; further text leaves the whole value as written.
  if (!index || !index->Fahrenheit() || !BlanksOnly(line.substr(index->end))) {
    return std::string(written);
  }
  // With "n/a" there is nothing to convert, so the words are kept and only the letter changes.
  const std::string figure = index->figure ? CelsiusFor(*index, temperature)
                                           : std::string(index->figure_text);
  return WithRest(std::string(line.substr(0, index->begin)) +
                      InCelsius(*index, figure) +
                      std::string(line.substr(index->end)),
                  lines.rest);
}

std::string ShownTip(std::string_view tip, std::string_view temperature,
                     UnitSystem system) {
  if (system == UnitSystem::kUs) return std::string(tip);
  constexpr std::size_t kTipTemperature = 5;
  const std::string_view head = tip.substr(0, kTipTemperature);
  // The size check keeps a tip shorter than five characters from matching a temperature that is
  // equally short.
  if (head.size() == kTipTemperature &&
      temperature.substr(0, kTipTemperature) == head) {
    // The window's temperature, its first figure and unit.
    const std::string shown = std::string(
        SplitFirstLine(ShownTemperature(temperature, system)).first);
    // `shown` is an owned copy because ShownTemperature returns a temporary, and the views in
    // `lead` point into it.
    const std::size_t at = SkipBlanks(shown, 0);
    if (const auto lead = ReadTemperature(shown, at);
        lead && !lead->Fahrenheit()) {
      std::string text = shown.substr(at, lead->end - at);
      // Pads but never cuts: "104 F" turns into "40 C" plus one space, while a longer text keeps
      // its length and pushes the rest along.
      if (text.size() < kTipTemperature) text.resize(kTipTemperature, ' ');
      return text + std::string(tip.substr(kTipTemperature));
    }
  }
  // Reached when the tip does not start with the temperature, or when that temperature gave no
  // Celsius figure. Leading blanks are not skipped, so the figure has to be the tip's first
  // character.
  const auto own = ReadTemperature(tip, 0);
  if (!own || !own->Fahrenheit()) return std::string(tip);
  return InCelsius(*own, CelsiusFor(*own, temperature)) +
         std::string(tip.substr(own->end));
}

}  // namespace zephlow::units
