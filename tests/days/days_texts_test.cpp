// The tiles' texts and names, the hours' lines, the chart's summary and the
// status texts. Expected figures are the conversions worked by hand:
// F = C * 9/5 + 32 and mph = km/h / 1.609344, halves away from zero.
#include <QtTest>

#include "days/chart_geometry.h"
#include "days/days_texts.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

using units::UnitSystem;

// Runs fixture forecasts through the text functions and compares the complete strings they return.
// FixtureModel() turns a JSON file into a DaysModel; the tests then take a day or an hour out of
// it by index, or cut the hours with ChartHours() before summing them up. A slot whose name ends
// in _data fills a table, and Qt Test calls the slot without that ending once per row. The suite
// has no data members, so the tests do not depend on their order.
class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  // QFETCH in tiles() finds these columns by name and type, so a column renamed or retyped here
  // must change there too. The unit system goes into the table as an int, a type Qt's meta-type
  // system knows already, and tiles() casts it back.
  void tiles_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("system");
    QTest::addColumn<QStringList>("shown");  // heading, sky, high, low, precip, wind
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    // 45 F is 7.22 C and 30 F is -1.11 C. The chosen system's figure comes first and the other
    // follows in parentheses; the wind is given in one unit.
    QTest::newRow("the window's own example")
        << "us-chicago.json" << 0 << int(UnitSystem::kUs)
        << QStringList{"Mon 21", "Partly Cloudy", "45 F (7 C)", "30 F (-1 C)",
                       "20%", "S 10 mph"}
        << "pcloudy"
        << "Monday 21 December: Partly Cloudy, high 45 F (7 C), low 30 F "
           "(-1 C), 20% chance of precipitation, wind S 10 mph";
    // Same fixture and day as the row above, so the system alone makes the difference: the
    // temperature pairs turn round and 10 mph (16.09 km/h) becomes 16 km/h, while the chance and
    // the picture stay.
    QTest::newRow("the same in metric")
        << "us-chicago.json" << 0 << int(UnitSystem::kMetric)
        << QStringList{"Mon 21", "Partly Cloudy", "7 C (45 F)", "-1 C (30 F)",
                       "20%", "S 16 km/h"}
        << "pcloudy"
        << "Monday 21 December: Partly Cloudy, high 7 C (45 F), low -1 C "
           "(30 F), 20% chance of precipitation, wind S 16 km/h";
    // -11.3 C is 11.66 F; -22 C is -7.6 F; 6 km/h is 3.73 mph.
    QTest::newRow("a variable wind")
        << "foreign-banff.json" << 2 << int(UnitSystem::kUs)
        << QStringList{"Fri 16", "Partly Cloudy", "12 F (-11 C)",
                       "-8 F (-22 C)", "10%", "Variable 4 mph"}
        << "pcloudy"
        << "Friday 16 January: Partly Cloudy, high 12 F (-11 C), low -8 F "
           "(-22 C), 10% chance of precipitation, wind Variable 4 mph";
    // -14.5 C rounds away from zero to -15 and is 5.9 F; -26.1 C is
    // -14.98 F; 0.4 km/h is 0.25 mph, no wind to speak of; a 0 % chance
    // is a chance given.
    QTest::newRow("calm, no direction, 0%")
        << "foreign-banff.json" << 3 << int(UnitSystem::kUs)
        << QStringList{"Sat 17", "Clear", "6 F (-15 C)", "-15 F (-26 C)", "0%",
                       "Calm"}
        << "sun"
        << "Saturday 17 January: Clear, high 6 F (-15 C), low -15 F (-26 C), "
           "0% chance of precipitation, wind Calm";
    // -19 C is -2.2 F; 12 km/h is 7.46 mph.
    QTest::newRow("no high, no chance (UK)")
        << "foreign-banff.json" << 4 << int(UnitSystem::kUk)
        << QStringList{"Sun 18", "Mostly Cloudy", "", "-19 C (-2 F)", "",
                       "SW 7 mph"}
        << "mcloudy"
        << "Sunday 18 January: Mostly Cloudy, low -19 C (-2 F), wind SW 7 mph";
    // -7 C exactly would be 19.4 F and show as 19. The expected 20 F shows that both figures are
    // rounded from the unrounded temperature, not one from the other.
    QTest::newRow("fog has the mostly cloudy picture")
        << "foreign-banff.json" << 6 << int(UnitSystem::kMetric)
        << QStringList{"Tue 20", "Fog", "-1 C (30 F)", "-7 C (20 F)", "20%",
                       "S 8 km/h"}
        << "mcloudy"
        << "Tuesday 20 January: Fog, high -1 C (30 F), low -7 C (20 F), 20% "
           "chance of precipitation, wind S 8 km/h";
    // 12.6 C is 54.68 F, 4.1 C is 39.38 F, 22 km/h is 13.67 mph.
    QTest::newRow("the day of the switch (UK)")
        << "dst-london.json" << 1 << int(UnitSystem::kUk)
        << QStringList{"Sun 29", "Partly Cloudy", "13 C (55 F)", "4 C (39 F)",
                       "20%", "W 14 mph"}
        << "pcloudy"
        << "Sunday 29 March: Partly Cloudy, high 13 C (55 F), low 4 C (39 F), "
           "20% chance of precipitation, wind W 14 mph";
    // Here too 8 C exactly would be 46.4 F, while 47 F is expected. The sky text and the picture
    // key are separate results: the words stay "Drizzle" although the key is "mist".
    QTest::newRow("drizzle has the mist picture")
        << "dst-london.json" << 6 << int(UnitSystem::kUs)
        << QStringList{"Fri 3", "Drizzle", "54 F (12 C)", "47 F (8 C)", "40%",
                       "SE 9 mph"}
        << "mist"
        << "Friday 3 April: Drizzle, high 54 F (12 C), low 47 F (8 C), 40% "
           "chance of precipitation, wind SE 9 mph";
    // 18.3 C is 64.94 F, 8.9 C is 48.02 F, 9.7 km/h is 6.03 mph.
    QTest::newRow("no chance of precipitation given")
        << "no-precip-washington.json" << 0 << int(UnitSystem::kUs)
        << QStringList{"Sun 1", "Mostly Clear", "65 F (18 C)", "48 F (9 C)", "",
                       "S 6 mph"}
        << "sun"
        << "Sunday 1 January: Mostly Clear, high 65 F (18 C), low 48 F (9 C), "
           "wind S 6 mph";
  }
  void tiles() {
    QFETCH(QString, fixture);
    QFETCH(int, day);
    QFETCH(int, system);
    QFETCH(QStringList, shown);
    QFETCH(QString, picture);
    QFETCH(QString, name);
    const DaysModel model = FixtureModel(fixture.toStdString());
    const TileTexts texts =
        DayTileTexts(model.days.at(day), static_cast<UnitSystem>(system));
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro. The order must be that of the "shown" column, and comparing one list lets a
    // failure report the index that differs.
    QCOMPARE((QStringList{texts.heading, texts.sky, texts.high, texts.low,
                          texts.precip, texts.wind}),
             shown);
    QCOMPARE(texts.picture_key, picture);
    QCOMPARE(texts.accessible_name, name);
  }

  // With a date and nothing else, the accessible name says so in words instead of listing empty
  // parts. A null and an empty QString compare equal, so the picture key may be either.
  void aDayWithNothingGiven() {
    Day day;
    // The heading and the day in the name are worked out from this date, so it has to be set even
    // for an otherwise empty day.
    day.date = QDate(2026, 12, 25);
    const TileTexts texts = DayTileTexts(day, UnitSystem::kUs);
    QCOMPARE(texts.heading, QStringLiteral("Fri 25"));
    QCOMPARE(texts.picture_key, QString());
    QCOMPARE(texts.accessible_name,
             QStringLiteral("Friday 25 December: no forecast given"));
  }

  // Hours go in on the 24-hour clock and come out on the 12-hour one. The rows cover both hours
  // that print as 12, 0 (AM) and 12 (PM), and minutes, which are left out when they are zero.
  void clock_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0 << 0 << "12 AM";
    QTest::newRow("morning") << 3 << 0 << "3 AM";
    QTest::newRow("noon") << 12 << 0 << "12 PM";
    QTest::newRow("afternoon") << 15 << 0 << "3 PM";
    QTest::newRow("last hour") << 23 << 0 << "11 PM";
    QTest::newRow("half past") << 9 << 30 << "9:30 AM";
    // 21 - 12 is 9, and the 5 minutes are padded to two digits: 9:05, not 9:5.
    QTest::newRow("a few minutes") << 21 << 5 << "9:05 PM";
  }
  void clock() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, text);
    QCOMPARE(ClockText(hour, minute), text);
  }

  // The indexes count from the fixture's first hour, Monday 10 AM: 5 hours on is Monday 3 PM, and
  // 34 hours on is Tuesday 8 PM. The line spells the weekday out; the table cell shortens it.
  void hourLines() {
    const DaysModel model = FixtureModel("us-chicago.json");
    // Monday 3 PM: 50 F is 10 C; 12.9 km/h is 8.02 mph.
    QCOMPARE(HourLine(model.hours.at(5), UnitSystem::kUs),
             QStringLiteral("Monday 3 PM: 50 F (10 C), 0% chance of "
                            "precipitation, Partly Cloudy, wind S 8 mph"));
    const HourCells cells = HourTableCells(model.hours.at(34), UnitSystem::kMetric);
    QCOMPARE((QStringList{cells.time, cells.temperature, cells.precip, cells.sky,
                          cells.wind}),
             (QStringList{"Tue 8 PM", "4 C (39 F)", "80%", "Mostly Cloudy",
                          "S 13 km/h"}));
    const DaysModel dry = FixtureModel("no-precip-washington.json");
    // An hour without a chance gives an empty cell, unlike a chance of zero, which reads "0%" as
    // in the line for Monday 3 PM above.
    QCOMPARE(HourTableCells(dry.hours.at(0), UnitSystem::kUs).precip, QString());
  }

  void chartSummary_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("summary");
    // The highest 50 F first comes on Monday at 3 PM, the lowest 30 F on
    // Tuesday at 5 AM; 80 % on Tuesday at 8, 9 and 10 PM.
    QTest::newRow("Chicago")
        << "us-chicago.json" << "2026-12-21T10:20:00-06:00"
        << int(UnitSystem::kUs)
        << "The next 48 hours from Monday 10 AM: high 50 F (10 C) Monday 3 PM, "
           "low 30 F (-1 C) Tuesday 5 AM. Wettest Tuesday 8 PM to 10 PM, 80% "
           "chance of precipitation.";
    // London: 6 C at the first hour and 0.25 C more each hour, highest
    // 23 hours on (11.75 C) at 09:00 GMT, which is 10 AM BST on Sunday;
    // 60 % for the first eight hours.
    QTest::newRow("London, across the switch")
        << "dst-london.json" << "2026-03-28T10:20:00+00:00"
        << int(UnitSystem::kMetric)
        << "The next 48 hours from Saturday 10 AM: high 12 C (53 F) Sunday "
           "10 AM, low 6 C (43 F) Saturday 10 AM. Wettest Saturday 10 AM to "
           "5 PM, 60% chance of precipitation.";
    // "Now" falls exactly on the hour here, and that hour still opens the range. With no chance in
    // any hour, a fixed sentence takes the place of the wettest span.
    QTest::newRow("no precipitation given")
        << "no-precip-washington.json" << "2023-01-01T12:00:00-05:00"
        << int(UnitSystem::kUs)
        << "The next 48 hours from Sunday 12 PM: high 60 F (16 C) Sunday 11 "
           "PM, low 50 F (10 C) Sunday 12 PM. No chance of precipitation given.";
  }
  // The range starts at the hour that holds "now", so 10:20 gives "from Monday 10 AM". A wettest
  // span ends with the start of its last hour: eight hours from 10 AM read "10 AM to 5 PM", not
  // "to 6 PM".
  void chartSummary() {
    QFETCH(QString, fixture);
    QFETCH(QString, now);
    QFETCH(int, system);
    QFETCH(QString, summary);
    const DaysModel model = FixtureModel(fixture.toStdString());
    // The byte array made by toLatin1() lives until the end of this full expression, so the
    // pointer is still valid while Utc() reads it.
    const std::vector<Hour> hours =
        ChartHours(model.hours, Utc(now.toLatin1().constData()));
    QCOMPARE(ChartSummary(hours, static_cast<UnitSystem>(system)), summary);
  }

  // A source that is not known and an issue time that is not given both yield an empty text, so a
  // caller gets nothing to show instead of a half-filled sentence.
  void statusTexts() {
    QCOMPARE(SourceCredit(DaysSource::kNws),
             QStringLiteral("National Weather Service"));
    QCOMPARE(SourceCredit(DaysSource::kOpenMeteo),
             QStringLiteral("Weather data by Open-Meteo.com"));
    QCOMPARE(SourceCredit(DaysSource::kUnknown), QString());
    const DaysModel model = FixtureModel("us-chicago.json");
    QCOMPARE(IssuedText(model.issued),
             QStringLiteral("Issued Monday 21 December at 9:15 AM local time"));
    // The stale note repeats the day and time in the wording IssuedText() uses, so a change to
    // that wording has to be made in both expectations.
    QCOMPARE(StaleNote(model.issued),
             QStringLiteral("Shown: the forecast issued Monday 21 December at "
                            "9:15 AM local time."));
    QCOMPARE(IssuedText(std::nullopt), QString());
    QCOMPARE(FailedNote("Banff, Canada"),
             QStringLiteral("Couldn't get the forecast for Banff, Canada."));
    QCOMPARE(NotOnlineNote(), QStringLiteral("You're not online."));
    QCOMPARE(WindowCaption("Chicago, Illinois"),
             QStringLiteral("Zephlow - Days Ahead for Chicago, Illinois"));
  }
};

}  // namespace

// The suite class sits in the unnamed namespace, so this function is how test_main.cpp reaches it.
// qExec() returns 0 when nothing failed, and main() counts a non-zero result as one failed suite.
int RunTextsTests(int argc, char** argv) {
  TextsTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_texts_test.moc"
