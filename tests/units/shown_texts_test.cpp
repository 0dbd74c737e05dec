// The conditions page's texts as each unit system shows them. Expected
// figures are worked out from the definitions, exactly (72 F = 22.2 C;
// 12 mph = 19.3 km/h; 30.05 inHg = 1017.6 hPa; 10 miles = 16.1 km).
#include "units/shown_texts.h"

#include <QtTest>
#include <string>
#include <vector>

#include "units_test_suites.h"

using zephlow::units::UnitSystem;

// QTest::addColumn and QFETCH carry the value in a QVariant, so the type must be declared as a
// metatype, at global scope and before its first use in a table.
Q_DECLARE_METATYPE(UnitSystem)
Q_DECLARE_METATYPE(std::string)

namespace {

// Picks the function that Shown calls for a row. The numeric values also appear in the row tags of
// textsWithoutAFigureStay_data, so reordering the names renames those rows.
enum class Kind { kTemperature, kWind, kPressure, kVisibility, kIndex, kTip };

// Lets one table drive all six functions. The temperature text reaches only the comfort index and
// the tip; for the other kinds it is ignored, so their rows may leave it empty.
std::string Shown(Kind kind, const std::string& written,
                  const std::string& temperature, UnitSystem system) {
  using namespace zephlow::units;
  switch (kind) {
    case Kind::kTemperature:
      return ShownTemperature(written, system);
    case Kind::kWind:
      return ShownWind(written, system);
    case Kind::kPressure:
      return ShownPressure(written, system);
    case Kind::kVisibility:
      return ShownVisibility(written, system);
    case Kind::kIndex:
      return ShownComfortIndex(written, temperature, system);
    case Kind::kTip:
      return ShownTip(written, temperature, system);
  }
  // Reached only by a value outside the enumeration. With no default label above, a compiler can
  // still warn when a new Kind has no case.
  return {};
}

constexpr UnitSystem kMetric = UnitSystem::kMetric;
constexpr UnitSystem kUk = UnitSystem::kUk;

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Kind)

class ShownTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the slots by name: converted_data fills the table, then converted runs once for
  // each row. Rename both or neither.
  void converted_data();
  void converted();
  void usShowsEveryTextAsWritten_data();
  void usShowsEveryTextAsWritten();
  void textsWithoutAFigureStay_data();
  void textsWithoutAFigureStay();

 private:
  // Takes the shown text before the temperature so that the temperature can default to empty; the
  // columns have them the other way round.
  void Row(const char* tag, Kind kind, UnitSystem system,
           const std::string& written, const std::string& shown,
           const std::string& temperature = {}) {
    // The order here must follow the addColumn calls in converted_data. Written, temperature and
    // shown are all std::string, so a swap would compile and pass Qt's type check, and merely
    // compare the wrong texts.
    QTest::newRow(tag) << kind << system << written << temperature << shown;
  }
};

void ShownTextsTest::converted_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<UnitSystem>("system");
  QTest::addColumn<std::string>("written");
  QTest::addColumn<std::string>("temperature");  // for the indices and tip
  QTest::addColumn<std::string>("shown");
  const Kind t = Kind::kTemperature;
  // clang-format off
  // The page's two figures, Celsius first.
  Row("temperature pair", t, kMetric, "72 F (22 C)", "22 C (72 F)");
  // UK agrees with metric on temperature and pressure; the two differ for wind and visibility,
  // which usShowsEveryTextAsWritten checks.
  Row("temperature pair UK", t, kUk, "72 F (22 C)", "22 C (72 F)");
  Row("below freezing", t, kMetric, "30 F (-1 C)", "-1 C (30 F)");
  Row("one-digit Celsius", t, kMetric, "48 F (9 C)", "9 C (48 F)");
  // The page's figures are moved, not recomputed or rounded: 38.0 keeps its decimal.
  Row("decimals as written", t, kUk, "100.4 F (38.0 C)", "38.0 C (100.4 F)");
  // The page's Celsius stands even where the Fahrenheit would give another.
  Row("page's own Celsius", t, kMetric, "31 F (0 C)", "0 C (31 F)");
  // The literals are split because a hex escape takes in every hex digit that follows, and both F
  // and C are hex digits: \xB0F would be read as one escape.
  Row("degree signs (UTF-8)", t, kMetric, "72\xC2\xB0" "F (22\xC2\xB0" "C)",
      "22\xC2\xB0" "C (72\xC2\xB0" "F)");
  Row("blanks kept", t, kMetric, "72 F (22 C)  ", "22 C (72 F)  ");
  // Only the first line is shown; the rest of the cut stays behind it.
  Row("rest of the cut", t, kMetric, "72 F (22 C)\r\nHumidity: 45%\r\nWind",
      "22 C (72 F)\r\nHumidity: 45%\r\nWind");
  // A lone Fahrenheit figure is converted: (F - 32) * 5/9.
  Row("lone Fahrenheit", t, kMetric, "72 F", "22 C");
  // Here the degree sign is the single byte B0, not the UTF-8 pair, and it must come out as the
  // same byte.
  Row("degree sign (Latin-1)", t, kUk, "72\xB0" "F", "22\xB0" "C");
  // (36.5 - 32) * 5/9 = 2.5, which goes to 3; the next row mirrors it below zero, where -2.5 goes
  // to -3 and not to -2.
  Row("half up", t, kMetric, "36.5 F", "3 C");           // 2.5
  Row("half below zero", t, kMetric, "27.5 F", "-3 C");  // -2.5
  // (31.1 - 32) * 5/9 is exactly -0.5 in decimal, but 31.1 has no exact binary form: plain double
  // arithmetic gives about -0.4999999999999992, which would round to 0. The row holds the
  // conversion to the decimal value.
  Row("exact half from decimals", t, kMetric, "31.1 F", "-1 C");  // -0.5
  Row("no -0", t, kMetric, "31.5 F", "0 C");             // -0.28
  Row("freezing", t, kMetric, "32 F", "0 C");
  Row("minus forty", t, kMetric, "-40 F", "-40 C");
  // The unit letter follows the case of the one it replaces, unlike wind, where MPH becomes km/h.
  Row("lower case", t, kMetric, "72 f", "22 c");

  const Kind w = Kind::kWind;
  Row("wind", w, kMetric, "NW at 12 mph", "NW at 19 km/h");  // 19.31
  Row("variable wind", w, kMetric, "VAR at 4 mph", "VAR at 6 km/h");  // 6.44
  Row("wind rounds up", w, kMetric, "S at 14 mph", "S at 23 km/h");   // 22.53
  Row("capital letters", w, kMetric, "NW AT 12 MPH", "NW AT 19 km/h");
  // Both speeds in the line are converted, each rounded by itself: 11.27 to 11 and 32.19 to 32.
  Row("gusts", w, kMetric, "SW at 7 mph gusting to 20 mph",
      "SW at 11 km/h gusting to 32 km/h");
  // 3906.25 * 1.609344 = 6286.5 exactly, so the half must go up even though 1.609344 has no exact
  // binary form.
  Row("wind exact half", w, kMetric, "N at 3906.25 mph", "N at 6287 km/h");
  // The second line keeps its inches: conversion stops at the first line break.
  Row("wind rest of the cut", w, kMetric, "E at 6 mph\r\nPressure: 30.05 in",
      "E at 10 km/h\r\nPressure: 30.05 in");

  const Kind p = Kind::kPressure;
  Row("pressure", p, kMetric, "30.02 in", "1017 hPa");  // 1016.59
  Row("pressure UK", p, kUk, "30.05 in", "1018 hPa");   // 1017.61
  Row("pressure low", p, kMetric, "29.92 in", "1013 hPa");
  Row("pressure rounds up", p, kMetric, "30.12 in", "1020 hPa");  // 1019.98
  Row("capital pressure", p, kMetric, "30.02 IN", "1017 hPa");
  // "in", "inHg" and "inches" are all taken as the unit and replaced whole, while "30 inside" in
  // textsWithoutAFigureStay_data is not.
  Row("inHg", p, kUk, "30.02 inHg", "1017 hPa");
  Row("inches", p, kMetric, "30.02 inches", "1017 hPa");

  const Kind v = Kind::kVisibility;
  // The expected figures in this group have at most two significant digits, with a trailing zero
  // after the point dropped: 16.09 gives 16, 9.66 gives 9.7, 4.02 gives 4 and 0.161 gives 0.16.
  Row("visibility", v, kMetric, "10 miles", "16 km");   // 16.09
  Row("one mile", v, kMetric, "1 mile", "1.6 km");      // 1.61
  Row("a quarter mile", v, kMetric, "0.25 miles", "0.4 km");  // 0.402
  Row("a tenth", v, kMetric, "0.1 miles", "0.16 km");   // 0.161
  Row("two and a half", v, kMetric, "2.5 miles", "4 km");  // 4.02
  Row("under ten km", v, kMetric, "6 miles", "9.7 km");  // 9.66
  Row("far", v, kMetric, "25 miles", "40 km");          // 40.23
  // The plus sign belongs to the figure and stays between it and the new unit.
  Row("or more", v, kMetric, "10+ miles", "16+ km");
  Row("mi", v, kMetric, "9 mi", "14 km");               // 14.48

  const Kind i = Kind::kIndex;
  // The temperature's own Celsius when the index is the temperature.
  Row("index is the temperature", i, kMetric, "72 F", "22 C", "72 F (22 C)\r\n");
  // Paired with the next row: 31 F equals the temperature's Fahrenheit here, so the page's 0 C is
  // used. Against 40 F the same 31 F is converted by itself, and -0.56 gives -1 C.
  Row("index keeps the page's Celsius", i, kUk, "31 F", "0 C", "31 F (0 C)");
  Row("index converted", i, kMetric, "31 F", "-1 C", "40 F (4 C)");  // -0.56
  Row("wind chill", i, kMetric, "15 F", "-9 C", "30 F (-1 C)");      // -9.44
  Row("heat index", i, kUk, "100 F", "38 C", "90 F (32 C)");         // 37.78
  Row("below zero", i, kMetric, "-5 F", "-21 C", "10 F (-12 C)");    // -20.56
  Row("decimal temperature", i, kMetric, "100.4 F", "38.0 C",
      "100.4 F (38.0 C)");
  // With no figure to convert, only the unit letter changes.
  Row("heat index below 80", i, kMetric, "n/a F", "n/a C", "72 F (22 C)");
  Row("index without temperature", i, kMetric, "72 F", "22 C", "");

  const Kind tip = Kind::kTip;
  // Several lines long, as the page's cut is; the tip needs just its first line.
  const std::string chicago = "72 F (22 C)\r\nHumidity: 45%\r\n";
  // A tip starts with the first five characters of the temperature text, here "72 F " with its
  // blank. The expected Celsius is padded to five characters too, but a longer one is not cut.
  Row("first tip", tip, kMetric, "72 F ", "22 C ", chicago);
  Row("tip", tip, kMetric, "72 F  && Partly Cloudy ",
      "22 C  && Partly Cloudy ", chicago);
  Row("tip UK", tip, kUk, "72 F  && Partly Cloudy ",
      "22 C  && Partly Cloudy ", chicago);
  // Five characters of "9 F (-13 C)" end in the opening bracket, which must not survive into the
  // shown tip.
  Row("tip of a one-digit figure", tip, kMetric, "9 F ( && Cloudy ",
      "-13 C && Cloudy ", "9 F (-13 C)\r\n");
  // The five characters hold no unit at all, so the figure can be recognised only through the
  // temperature text. "38.0 C" has six characters and stays whole.
  Row("tip of a decimal figure", tip, kMetric, "100.4 && Clear ",
      "38.0 C && Clear ", "100.4 F (38.0 C)\r\n");
  // "0 C" gets two blanks to reach five characters; the third belongs to the " && " that follows.
  Row("tip with the page's Celsius", tip, kMetric, "31 F  && Snow ",
      "0 C   && Snow ", "31 F (0 C)\r\n");
  // Without a temperature text the tip's own 72 F is converted.
  Row("tip without its temperature", tip, kMetric, "72 F  && Partly Cloudy ",
      "22 C  && Partly Cloudy ", "");
  Row("tip's second line kept", tip, kMetric,
      "72 F  && Partly Cloudy \nFlood Warning",
      "22 C  && Partly Cloudy \nFlood Warning", chicago);
  // clang-format on
}

void ShownTextsTest::converted() {
  QFETCH(Kind, kind);
  QFETCH(UnitSystem, system);
  QFETCH(std::string, written);
  QFETCH(std::string, temperature);
  QFETCH(std::string, shown);
  QCOMPARE(Shown(kind, written, temperature, system), shown);
}

void ShownTextsTest::usShowsEveryTextAsWritten_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<std::string>("written");
  QTest::addColumn<std::string>("temperature");
  const std::string chicago = "72 F (22 C)\r\nHumidity: 45%\r\n";
  QTest::newRow("temperature") << Kind::kTemperature << chicago << chicago;
  QTest::newRow("lone Fahrenheit")
      << Kind::kTemperature << std::string("72 F") << std::string();
  QTest::newRow("wind") << Kind::kWind << std::string("NW at 12 mph\r\n")
                        << chicago;
  QTest::newRow("pressure")
      << Kind::kPressure << std::string("30.02 in") << chicago;
  QTest::newRow("visibility")
      << Kind::kVisibility << std::string("0.25 miles") << chicago;
  QTest::newRow("wind chill") << Kind::kIndex << std::string("72 F") << chicago;
  QTest::newRow("heat index")
      << Kind::kIndex << std::string("n/a F") << chicago;
  QTest::newRow("tip") << Kind::kTip << std::string("72 F  && Partly Cloudy ")
                       << chicago;
}

void ShownTextsTest::usShowsEveryTextAsWritten() {
  QFETCH(Kind, kind);
  QFETCH(std::string, written);
  QFETCH(std::string, temperature);
  QCOMPARE(Shown(kind, written, temperature, UnitSystem::kUs), written);
  // What UK keeps in miles stays too.
  if (kind == Kind::kWind || kind == Kind::kVisibility) {
    // Limited to these two kinds because the other rows do change for UK: "72 F" would come out as
    // "22 C".
    QCOMPARE(Shown(kind, written, temperature, UnitSystem::kUk), written);
  }
}

void ShownTextsTest::textsWithoutAFigureStay_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<std::string>("written");
  QTest::addColumn<std::string>("temperature");
  // clang-format off
  const std::vector<std::pair<Kind, std::string>> rows = {
      {Kind::kTemperature, ""},
      {Kind::kTemperature, "n/a"},
      {Kind::kTemperature, "n/a\r\nHumidity: 45%"},
      {Kind::kTemperature, "22 C (72 F)"},       // already Celsius first
      {Kind::kTemperature, "22 C"},
      {Kind::kTemperature, "72 F (22 C) and rising"},
      {Kind::kTemperature, "72 Fahrenheit"},
      {Kind::kTemperature, "warm"},
      {Kind::kTemperature, "72 F (72 F)"},
      {Kind::kTemperature, "1234567890123456 F"},  // no weather figure
      {Kind::kWind, ""},
      {Kind::kWind, "n/a"},
      {Kind::kWind, "Calm"},
      {Kind::kWind, "North at "},
      {Kind::kWind, "NW at 12 knots"},
      {Kind::kWind, "NW at 19 km/h"},
      {Kind::kPressure, "n/a"},
      {Kind::kPressure, "1017 mb"},
      {Kind::kPressure, "30.02"},
      {Kind::kPressure, "30 inside"},
      {Kind::kVisibility, "n/a"},
      {Kind::kVisibility, "Unlimited"},
      {Kind::kVisibility, "10 minutes"},
      {Kind::kVisibility, "16 km"},
      {Kind::kIndex, ""},
      {Kind::kIndex, "n/a"},
      {Kind::kIndex, "22 C"},
      {Kind::kIndex, "n/a F more"},
      {Kind::kTip, "Zephlow"},
      {Kind::kTip, "n/a\r\n && Clear "},
  };
  // clang-format on
  for (const auto& [kind, written] : rows) {
    // The kind's number keeps tags apart where kinds share a text such as "n/a": "1 [n/a]" is
    // wind, "2 [n/a]" pressure.
    const std::string tag =
        std::to_string(static_cast<int>(kind)) + " [" + written + "]";
    // A tip gets its own text as the temperature, so there is no figure to borrow from there
    // either; the index rows run without a temperature.
    QTest::newRow(tag.c_str())
        << kind << written << (kind == Kind::kTip ? written : std::string());
  }
}

void ShownTextsTest::textsWithoutAFigureStay() {
  QFETCH(Kind, kind);
  QFETCH(std::string, written);
  QFETCH(std::string, temperature);
  QCOMPARE(Shown(kind, written, temperature, kMetric), written);
  QCOMPARE(Shown(kind, written, temperature, kUk), written);
}

int RunShownTextsTests(int argc, char** argv) {
  ShownTextsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shown_texts_test.moc"
