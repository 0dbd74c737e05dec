// The file the bridge writes is the one docs/conditions-file.md describes:
// its two examples byte for byte, and every page read back by Zephlow's
// own parser into the labels, caption and picture it was written for.
#include "companion/bridge/conditions/conditions_file.h"

#include <QtTest>

#include "bridge_test_support.h"
#include "conditions/parse_conditions.h"
#include "test_suites.h"

using zephlow::companion::bridge::ConditionsFileText;
using zephlow::companion::bridge::ConditionsPage;
using zephlow::companion::bridge::FitValue;
using zephlow::conditions::Field;
using zephlow::conditions::ParseConditionsBlock;
using zephlow::conditions::ParseEnd;
using zephlow::testing::ReadFileBytes;
using zephlow::testing::Shown;

// Registers the type with Qt's meta type system, so that a test table column can hold a whole page
// and QFETCH can take it out again. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(ConditionsPage)

namespace {

// The braces fill the page by position, from the place to the moon phase. Two values exchanged
// would still compile, since they are all text, and would only show as a wrong line in the written
// file.
ConditionsPage ChicagoExample() {
  return {"Chicago, Illinois", "3:50 PM CDT",   "June 12, 1998",
          "72 F (22 C)",       "45%",           "NW at 12 mph",
          "30.02 in",          "Partly Cloudy", "10 miles",
          "5:15 AM (CDT)",     "8:27 PM (CDT)", "10:48 PM (CDT)",
          "8:31 AM (CDT)",     "Waning Gibbous"};
}

ConditionsPage BanffExample() {
  return {"Banff, Canada",
          "9:00 AM MDT",
          "June 12, 1998",
          "48 F (9 C)",
          "71%",
          "SW at 7 mph",
          "30.12 in",
          "Scattered Clouds",
          "25 miles",
          "5:29 AM (MDT)",
          "9:54 PM (MDT)",
          "11:56 PM (MDT)",
          "10:02 AM (MDT)",
          "Waning Gibbous"};
}

// Folds both outcomes into one string: the file text, or "refused: " and the reason. A comparison
// with a fixture then fails with the reason on show, and readBackByZephlow can tell a refusal by
// how the text begins.
std::string Written(const ConditionsPage& page) {
  std::string problem;
  const auto text = ConditionsFileText(page, &problem);
  return text ? *text : "refused: " + problem;
}

}  // namespace

class ConditionsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void theDocumentedExamples();
  void readBackByZephlow_data();
  void readBackByZephlow();
  void refusesWhatWouldMisleadTheParser_data();
  void refusesWhatWouldMisleadTheParser();
  void fitValue_data();
  void fitValue();
};

void ConditionsFileTest::theDocumentedExamples() {
  QCOMPARE(Written(ChicagoExample()),
           ReadFileBytes(ZEPHLOW_CONDITIONS_FIXTURES "/Chicago.dat"));
  QCOMPARE(Written(BanffExample()),
           ReadFileBytes(ZEPHLOW_CONDITIONS_FIXTURES "/71122.dat"));
}

void ConditionsFileTest::readBackByZephlow_data() {
  QTest::addColumn<ConditionsPage>("page");
  QTest::addColumn<ConditionsPage>("shown");  // after the cuts
  QTest::addColumn<QString>("picture");

  QTest::newRow("example") << ChicagoExample() << ChicagoExample() << "pcloudy";
  ConditionsPage missing = {"Aviemore, United Kingdom",
                            "11:00 PM GMT",
                            "January 14, 2026",
                            "55 F (13 C)",
                            "n/a",
                            "n/a",
                            "n/a",
                            "Mostly Clear",
                            "n/a",
                            "n/a",
                            "n/a",
                            "n/a",
                            "n/a",
                            "n/a"};
  QTest::newRow("values the source left out") << missing << missing << "sun";
  // The word "wind" is accepted here because it stands in the place, "Windsor". The refusal table
  // below shows the same word turned away when it stands in the sky value.
  ConditionsPage windsor = {
      "Windsor, Canada", "9:00 PM EST",    "January 14, 2026",
      "-4 F (-20 C)",    "100%",           "Calm",
      "29.50 in",        "Light Snow",     "0.25 miles",
      "7:50 AM (EST)",   "5:10 PM (EST)",  "n/a",
      "11:59 PM (EST)",  "Waxing Crescent"};
  QTest::newRow("a title holding wind, cold and calm")
      << windsor << windsor << "snow";
  // Every value at its longest: line 13 still ends before character 450.
  ConditionsPage longest = {std::string(48, 'P'),
                            "12:59 PM AKDT",
                            "September 30, 2026 and on",
                            "-100 F (-73 C) xx",
                            "100%x",
                            "NNW at 100 mph gusts 120 mph",
                            "30.00 in and more",
                            "Thunderstorms and Heavy Rain Nearby",
                            "10.5 miles and more",
                            "12:59 PM (AKDT) x",
                            "12:59 PM (AKDT) x",
                            "12:59 PM (AKDT) x",
                            "12:59 PM (AKDT) x",
                            "Waning Gibbous xx"};
  // The values above cut to their own lengths: the date from 25 characters to 24, the sky from 35
  // to 32, the humidity from 5 to 4. The event times go from 17 to 15, since the 16th character is
  // the blank before the "x" and a cut leaves no blank at its end. The sky still holds
  // "Thunderstorms", so the picture is the bolt.
  ConditionsPage cut = {std::string(48, 'P'),
                        "12:59 PM AKD",
                        "September 30, 2026 and o",
                        "-100 F (-73 C) x",
                        "100%",
                        "NNW at 100 mph gusts 120",
                        "30.00 in and mor",
                        "Thunderstorms and Heavy Rain Nea",
                        "10.5 miles and m",
                        "12:59 PM (AKDT)",
                        "12:59 PM (AKDT)",
                        "12:59 PM (AKDT)",
                        "12:59 PM (AKDT)",
                        "Waning Gibbous x"};
  QTest::newRow("cut to the lengths") << longest << cut << "bolt";
}

void ConditionsFileTest::readBackByZephlow() {
  QFETCH(ConditionsPage, page);
  QFETCH(ConditionsPage, shown);
  QFETCH(QString, picture);
  const std::string text = Written(page);
  // Searching backwards from position 0 can match only at the start of the text. A refusal stops
  // the test here with its reason, before the message itself could be given to the parser.
  QVERIFY2(text.rfind("refused", 0) != 0, text.c_str());
  QVERIFY(text.size() >= 512);
  // The label is 12 characters and the line break 2. With the longest moon phase of 16, the label
  // must therefore start at 420 or earlier for the line to end within 450.
  QVERIFY(text.find("Moon Phase: ") + 12 + shown.moon_phase.size() + 2 <= 450);
  // Only line breaks and the characters from blank to "~" may appear. Bytes of 0x80 and above fail
  // as well, whether char is signed, where they are negative, or unsigned, where they exceed the
  // upper bound.
  for (const char c : text) {
    QVERIFY(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
  }
  QCOMPARE(text.find('\n'), text.find("\r\n") + 1);

  const auto result = ParseConditionsBlock(text);
  QCOMPARE(result.end, ParseEnd::kComplete);
  QCOMPARE(result.messages, std::vector<std::string>());
  QCOMPARE(result.place_text, shown.place);
  QCOMPARE(result.caption.value_or(""), "Zephlow - " + shown.place);
  const QList<QPair<Field, std::string>> labels = {
      {Field::lblConditions, "Conditions at " + shown.observed_time},
      {Field::lblTemp2, shown.temperature},
      {Field::lblHumid2, shown.humidity},
      {Field::lblWind2, shown.wind},
      {Field::lblPress2, shown.pressure},
      {Field::lblSky2, shown.sky},
      {Field::lblVisible2, shown.visibility},
      {Field::lblSunrise2, shown.sunrise}};
  for (const auto& [field, value] : labels) {
    QCOMPARE(Shown(result, field), QString::fromStdString(value));
  }
  // Zephlow shows "n/a" for a sunset or moon time without its zone.
  auto zoned = [](const std::string& value) {
    // In these rows each sunset and moon time holds a bracketed zone or is "n/a", so the helper
    // returns them unchanged and the moonset can be compared without it.
    return QString::fromStdString(value.find('(') != std::string::npos ? value
                                                                       : "n/a");
  };
  QCOMPARE(Shown(result, Field::lblSunset2), zoned(shown.sunset));
  QCOMPARE(Shown(result, Field::lblMoonrise2), zoned(shown.moon_rise));
  QCOMPARE(Shown(result, Field::lblMoonset2),
           QString::fromStdString(shown.moon_set));
  QCOMPARE(QString::fromStdString(result.icon_key.value_or("<none>")), picture);
}

void ConditionsFileTest::refusesWhatWouldMisleadTheParser_data() {
  QTest::addColumn<ConditionsPage>("page");
  QTest::addColumn<QString>("problem");
  // The Chicago page is accepted as it is, so each row starts from a fresh copy and spoils a
  // single field; the refusal can then come from that field alone.
  ConditionsPage page = ChicagoExample();
  page.place = "Weatherford, Texas";
  QTest::newRow("the title's end word in the place")
      << page << "the place text holds \"weather\"";
  page = ChicagoExample();
  // The sky is the value written after "Conditions: ". The match ignores case, as "Wind" is
  // reported as "wind", and takes parts of words, as "Weatherford" and "Misty" show.
  page.sky = "Thunderstorms and Wind";
  QTest::newRow("a marker word in a value")
      << page << "the value after \"Conditions: \" holds \"wind\"";
  page = ChicagoExample();
  page.moon_phase = "Misty";
  QTest::newRow("a sky word after the sky")
      << page << "a value after the sky line holds \"mist\"";
  page = ChicagoExample();
  page.observed_time = "3:50 on 12";
  QTest::newRow("the date's separator in the time")
      << page << "the observation time holds \" on \"";
  page = ChicagoExample();
  page.place = " \t ";
  QTest::newRow("no place") << page << "no place text";
}

void ConditionsFileTest::refusesWhatWouldMisleadTheParser() {
  QFETCH(ConditionsPage, page);
  QFETCH(QString, problem);
  std::string why;
  QVERIFY(!ConditionsFileText(page, &why).has_value());
  QCOMPARE(QString::fromStdString(why), problem);
}

void ConditionsFileTest::fitValue_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("length");
  QTest::addColumn<QByteArray>("fit");
  QTest::newRow("as it is")
      << QByteArray("72 F (22 C)") << 16 << QByteArray("72 F (22 C)");
  // The degree sign is two bytes in UTF-8 and both have to go. In the literal, the blank after
  // \xB0 also ends the escape, which would otherwise take in the F as a hex digit.
  QTest::newRow("degree sign, tab and line break dropped")
      << QByteArray("72\xC2\xB0 F\t\r\n") << 16 << QByteArray("72 F");
  QTest::newRow("blanks made one, ends trimmed")
      << QByteArray("  Light   Rain  ") << 32 << QByteArray("Light Rain");
  // The first 14 characters are "Mostly Cloudy " with a blank at the end, so trimming has to
  // follow the cut and the result is 13 long.
  QTest::newRow("cut, no blank left at the cut")
      << QByteArray("Mostly Cloudy and") << 14 << QByteArray("Mostly Cloudy");
}

void ConditionsFileTest::fitValue() {
  QFETCH(QByteArray, text);
  QFETCH(int, length);
  QFETCH(QByteArray, fit);
  QCOMPARE(QByteArray::fromStdString(FitValue(text.toStdString(), length)),
           fit);
}

int RunConditionsFileTest(int argc, char** argv) {
  ConditionsFileTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "conditions_file_test.moc"
