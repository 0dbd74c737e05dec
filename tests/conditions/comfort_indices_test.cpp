// The heat index and the wind chill, with the published figures, and the two
// text-to-number rules they rest on.
#include "comfort_indices_test.h"

#include <QtTest>
#include <cmath>
#include <limits>

#include "conditions/comfort_indices.h"
#include "conditions_test_support.h"

namespace zephlow::conditions {

void ComfortIndicesTest::LeadingNumbers_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<double>("value");
  // The literal is split in two because F is a hex digit: "\xb0F" would be read as one escape.
  QTest::newRow("72 with a Latin-1 degree sign") << QByteArray("72\xb0" "F")
                                                 << 72.0;
  QTest::newRow("-5 with a UTF-8 degree sign") << QByteArray("-5\xc2\xb0")
                                               << -5.0;
  QTest::newRow("45.5 F") << QByteArray("45.5 F") << 45.5;
  // Text without a number reads as 0, not as a missing value, so callers have to test for an empty
  // text themselves.
  QTest::newRow("empty") << QByteArray() << 0.0;
  QTest::newRow("n/a") << QByteArray("n/a") << 0.0;
  QTest::newRow("blanks inside are skipped") << QByteArray(" 4 5 F") << 45.0;
  // The sign and its digit are joined across the skipped line feed, which gives -7.
  QTest::newRow("tabs and line feeds are skipped")
      << QByteArray("\t-\n7 F") << -7.0;
  // A carriage return is not skipped like the line feed above; otherwise this would read 45. On a
  // page with \r\n line ends it keeps the next line out of the number.
  QTest::newRow("a carriage return ends it") << QByteArray("4\r5") << 4.0;
  QTest::newRow("exponent") << QByteArray("1e3 mph") << 1000.0;
  // An e without digits after it is no exponent, so the 5 before it stands.
  QTest::newRow("unfinished exponent") << QByteArray("5e F") << 5.0;
  QTest::newRow("plus sign") << QByteArray("+12") << 12.0;
  QTest::newRow("sign alone") << QByteArray("- F") << 0.0;
  QTest::newRow("point first") << QByteArray(".5") << 0.5;
  // Too small still gives a value, 0. Too large does not: see the 1e999 row of the wind chill.
  QTest::newRow("tiny underflows to 0") << QByteArray("1e-999") << 0.0;
}

void ComfortIndicesTest::LeadingNumbers() {
  QFETCH(QByteArray, text);
  QFETCH(double, value);
  const std::optional<double> read =
      LeadingNumberValue(std::string_view(text.constData(), text.size()));
  // Checked before the value is taken, as reading an empty optional is undefined; a failed QVERIFY
  // leaves the function.
  QVERIFY(read.has_value());
  QCOMPARE(*read, value);
}

void ComfortIndicesTest::NumberTexts_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("45") << 45.0 << "45";
  QTest::newRow("45.5") << 45.5 << "45.5";
  QTest::newRow("-21") << -21.0 << "-21";
  QTest::newRow("0") << 0.0 << "0";
  // The sign of a negative zero is dropped, so no label can read "-0".
  QTest::newRow("-0") << -0.0 << "0";
  // The sum is stored as 0.30000000000000004; cutting it to fifteen significant digits hides the
  // tail.
  QTest::newRow("0.1 + 0.2 at fifteen digits") << (0.1 + 0.2) << "0.3";
  QTest::newRow("one third") << (1.0 / 3.0) << "0.333333333333333";
  QTest::newRow("small") << 0.00012 << "0.00012";
  QTest::newRow("large, no separators") << 1234567.0 << "1234567";
  // Written out in full with zeros, not in exponent form.
  QTest::newRow("beyond fifteen digits") << 1e20 << "100000000000000000000";
}

void ComfortIndicesTest::NumberTexts() {
  QFETCH(double, value);
  QFETCH(QString, text);
  // value_or turns a missing text into "none", which matches no row and so shows up as a plain
  // failure.
  QCOMPARE(QString::fromStdString(NumberText(value).value_or("none")), text);
}

void ComfortIndicesTest::WindChill_data() {
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<QString>("wind");
  QTest::addColumn<QString>("chill");
  QTest::newRow("30 F, NW at 10 mph: 15.94 rounded down")
      << "30" << "NW at 10 mph" << "15 F";
  // Down means towards the colder side, not towards zero, which would give -38.
  QTest::newRow("0 F, N at 20 mph: -38.54 rounded down")
      << "0" << "N at 20 mph" << "-39 F";
  // The limit itself belongs to the computed range; the next row, at 4 mph, gets the temperature
  // back.
  QTest::newRow("speed 5 is computed") << "32" << "W at 5 mph" << "29 F";
  QTest::newRow("speed below 5: the temperature") << "45" << "W at 4 mph"
                                                  << "45 F";
  QTest::newRow("Calm: the temperature, decimals kept") << "45.5" << "Calm"
                                                        << "45.5 F";
  // "Variable " fills all nine characters, so the 15 is never seen and the wind counts as too weak
  // to compute.
  QTest::newRow("no digit in the first nine characters")
      << "20" << "Variable at 15 mph" << "20 F";
  QTest::newRow("North at 10 mph: the blank after at is the ninth")
      << "20" << "North at 10 mph" << "20 F";
  // "NNW at " takes seven characters and leaves room for two digits.
  QTest::newRow("only the first nine characters: 125 reads 12")
      << "-10" << "NNW at 125 mph" << "-39 F";  // -38.35
  QTest::newRow("wind n/a") << "30" << "n/a" << "30 F";
  // 40.52 rounded down.
  QTest::newRow("50 F is still worked out") << "50" << "W at 10 mph"
                                            << "40 F";
  QTest::newRow("above 50 F the temperature stands") << "51" << "W at 20 mph"
                                                     << "51 F";
  QTest::newRow("above 50 F, decimals kept") << "50.5" << "N at 30 mph"
                                             << "50.5 F";
  QTest::newRow("hot and windy: the temperature, not warmer")
      << "100" << "S at 10 mph" << "100 F";
  // The label is emptied rather than left alone: the test puts "old" there beforehand.
  QTest::newRow("no temperature: no wind chill") << "" << "N at 20 mph" << "";
  QTest::newRow("blanks only are no temperature") << "   " << "Calm" << "";
  // The label holds the lines that follow it on the page as well. Reading stops at the F, so
  // neither -1 nor 80 gets into the number.
  QTest::newRow("label text runs on: the whole text is read")
      << "30 F (-1 C)\r\nHumidity: 80%" << "NW at 10 mph\r\nPressure"
      << "15 F";
  QTest::newRow("a parsed page above 50 F")
      << "72 F (22 C)\r\nHumidity: 45%" << "NW at 12 mph\r\nPressure"
      << "72 F";
  // The number overflows, which is told apart from a missing temperature: "n/a" here, an empty
  // label there.
  QTest::newRow("a temperature too large for a number") << "1e999"
                                                        << "N at 20 mph"
                                                        << "n/a";
}

void ComfortIndicesTest::WindChill() {
  QFETCH(QString, temperature);
  QFETCH(QString, wind);
  QFETCH(QString, chill);
  testing::FakeConditionsView view;
  view.SetLabelText(Field::lblTemp2, temperature.toStdString());
  view.SetLabelText(Field::lblWind2, wind.toStdString());
  // A leftover text, so that a row expecting an empty label proves that it was cleared.
  view.SetLabelText(Field::lblWindChill, "old");
  ComputeWindChill(view);
  QCOMPARE(QString::fromStdString(view.LabelText(Field::lblWindChill)), chill);
}

void ComfortIndicesTest::HeatIndex_data() {
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<QString>("humidity");
  QTest::addColumn<QString>("index");
  QTest::newRow("90 F, 60%") << "90" << "60%" << "100 F";
  QTest::newRow("100 F, 40%") << "100" << "40%" << "109 F";
  // Rounds to the nearest whole number, unlike the wind chill, which would make 79 of this. It
  // also shows that 80 F itself is computed.
  QTest::newRow("80 F, 40%: 79.93 rounds up") << "80" << "40%" << "80 F";
  QTest::newRow("80 F, 85%: 84.92") << "80" << "85%" << "85 F";
  // Below 80 F the regression does not hold (55 F at 50% would read 90).
  QTest::newRow("79 F") << "79" << "90%" << "n/a F";
  // The cut leaves "79.", which reads as 79 and falls below the limit of 80.
  QTest::newRow("79.9 F: three characters read 79") << "79.9" << "90%"
                                                    << "n/a F";
  QTest::newRow("72 F, 45%") << "72" << "45%" << "n/a F";
  QTest::newRow("55 F, 50%") << "55" << "50%" << "n/a F";
  QTest::newRow("54 F") << "54" << "45%" << "n/a F";
  QTest::newRow("no temperature: no heat index") << "" << "45%" << "";
  QTest::newRow("blanks only are no temperature") << "  " << "45%" << "";
  // Without the clamp the regression would be fed a humidity that cannot occur.
  QTest::newRow("humidity 150 clamped to 100") << "95" << "150%" << "161 F";
  QTest::newRow("humidity n/a counts as 0") << "85" << "n/a" << "82 F";
  QTest::newRow("humidity below 0 clamped to 0") << "90" << "-20%" << "87 F";
  // 999 F in dry air: the regression goes to -4819, shown as 0.
  QTest::newRow("a result below 0 is 0") << "999 F" << "0%" << "0 F";
  // The cut at three characters leaves "105", so the Celsius figure is never reached.
  QTest::newRow("three characters: 105 F") << "105 F (41 C)" << "20%"
                                            << "104 F";
  QTest::newRow("three characters: 100%") << "90" << "100%" << "132 F";
  QTest::newRow("label texts of a parsed page")
      << "90 F (32 C)\r\nHumidity: 60%" << "60%\r\nWind: S at 4 mph"
      << "100 F";
  // Trimming has to come before the cut: the first three characters of "   90" are blanks.
  QTest::newRow("leading blanks trimmed first") << "   90" << "  60%"
                                                << "100 F";
}

void ComfortIndicesTest::HeatIndex() {
  QFETCH(QString, temperature);
  QFETCH(QString, humidity);
  QFETCH(QString, index);
  // The heat index label is given no text here, since ComputeHeatIndex leaves one of two or more
  // characters alone, as the next test shows.
  testing::FakeConditionsView view;
  view.SetLabelText(Field::lblTemp2, temperature.toStdString());
  view.SetLabelText(Field::lblHumid2, humidity.toStdString());
  ComputeHeatIndex(view);
  QCOMPARE(QString::fromStdString(view.LabelText(Field::lblHeatIndex)), index);
}

void ComfortIndicesTest::HeatIndexKeepsALabelThatHoldsAValue_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  // The length decides, not the content: two characters count as a value already present, one does
  // not.
  QTest::newRow("two characters are kept") << "92" << "92";
  QTest::newRow("one character is overwritten") << "9" << "100 F";
  QTest::newRow("empty is computed") << "" << "100 F";
}

void ComfortIndicesTest::HeatIndexKeepsALabelThatHoldsAValue() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  testing::FakeConditionsView view;
  // 90 F at 60% works out to 100 F, so a label still reading "92" shows that nothing was written.
  view.SetLabelText(Field::lblTemp2, "90");
  view.SetLabelText(Field::lblHumid2, "60%");
  view.SetLabelText(Field::lblHeatIndex, before.toStdString());
  ComputeHeatIndex(view);
  QCOMPARE(QString::fromStdString(view.LabelText(Field::lblHeatIndex)), after);
}

}  // namespace zephlow::conditions
