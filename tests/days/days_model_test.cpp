// Reading days.json: what is refused, what is tolerated, and the times on
// the place's clock.
#include <QtTest>

#include "days/days_model.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

// A day and an hour wrapped in a file of version 1.
std::string File(const std::string& day, const std::string& hour,
                 const std::string& head = "\"version\": 1") {
  // The parts are pasted in as raw JSON, so `day` and `hour` may hold several entries with commas
  // between them. `head` must not be empty, or the object would begin with a comma.
  return "{" + head + ", \"days\": [" + day + "], \"hours\": [" + hour + "]}";
}

// The least an entry can hold. missingMembersReadAsNotGiven shows that a file of these two is
// accepted, so a refusal of a row built on them comes from what the row changes.
constexpr char kDay[] = "{\"date\": \"2026-12-21\"}";
constexpr char kHour[] = "{\"time\": \"2026-12-21T10:00:00-06:00\"}";

class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("not JSON") << "<html>404</html>";
    QTest::newRow("an array") << "[1, 2]";
    QTest::newRow("no version") << "{\"days\": [{\"date\": \"2026-12-21\"}]}";
    QTest::newRow("version 2") << QString::fromStdString(
        File(kDay, kHour, "\"version\": 2"));
    QTest::newRow("version as text") << QString::fromStdString(
        File(kDay, kHour, "\"version\": \"1\""));
    // The version must equal 1 exactly; cutting the fraction off would let this one pass.
    QTest::newRow("version 1.5") << QString::fromStdString(
        File(kDay, kHour, "\"version\": 1.5"));
    // Valid JSON of the right version, refused because it leaves nothing to show.
    QTest::newRow("neither days nor hours") << "{\"version\": 1}";
    // Each entry is dropped for its unreadable date or time, and a file left with no entry is
    // refused as a whole.
    QTest::newRow("only unreadable entries") << QString::fromStdString(
        File("{\"date\": \"21/12/2026\"}", "{\"time\": \"tomorrow\"}"));
    // Forty characters end inside the day's date, after "2026-1", so the JSON is never closed.
    QTest::newRow("cut short") << QString::fromStdString(
        File(kDay, kHour).substr(0, 40));
  }
  void refusals() {
    QFETCH(QString, text);
    const DaysReading reading = ReadDaysFile(text.toStdString());
    QVERIFY(!reading.model);
    QVERIFY(!reading.refusal.isEmpty());
  }

  void missingMembersReadAsNotGiven() {
    const DaysReading reading = ReadDaysFile(File(kDay, kHour));
    QVERIFY(reading.model);
    const DaysModel& model = *reading.model;
    QCOMPARE(model.place, QString());
    QCOMPARE(model.source, DaysSource::kUnknown);
    QVERIFY(!model.issued);
    QCOMPARE(model.days.size(), std::size_t{1});
    const Day& day = model.days[0];
    QCOMPARE(day.date, QDate(2026, 12, 21));
    // Not given is an empty optional and not a zero, because 0 C or a 0% chance is a real
    // forecast.
    QVERIFY(!day.high_c && !day.low_c && !day.precip_chance && !day.wind_kmh);
    QVERIFY(!day.sunrise && !day.sunset);
    QCOMPARE(day.sky, QString());
    QCOMPARE(model.hours.size(), std::size_t{1});
    QVERIFY(!model.hours[0].temperature_c && !model.hours[0].precip_chance);
  }

  // Numbers the weather cannot have, and members of the wrong kind, are
  // left out rather than shown.
  void implausibleValuesReadAsNotGiven_data() {
    // Each row is a single member, pasted after a valid date. The day has to survive with only its
    // high left out.
    QTest::addColumn<QString>("day");
    QTest::newRow("too hot") << "\"high_c\": 70.5";
    QTest::newRow("too cold") << "\"high_c\": -100.1";
    // A double can hold this number, so it parses and only the range check stops it.
    QTest::newRow("huge") << "\"high_c\": 1e300";
    QTest::newRow("text") << "\"high_c\": \"7.2\"";
    QTest::newRow("null") << "\"high_c\": null";
  }
  void implausibleValuesReadAsNotGiven() {
    QFETCH(QString, day);
    const std::string text =
        File("{\"date\": \"2026-12-21\", " + day.toStdString() + "}", kHour);
    const DaysReading reading = ReadDaysFile(text);
    QVERIFY(reading.model);
    QVERIFY(!reading.model->days.at(0).high_c);
  }

  // The limits themselves are allowed. The day sits on them (70, -100, 100 and 540) and keeps its
  // values; the hour goes one past (101 and 541) and loses them. A direction has to be a compass
  // abbreviation, so "north" reads as empty.
  void valuesAtTheirBounds() {
    const DaysReading reading = ReadDaysFile(File(
        "{\"date\": \"2026-12-21\", \"high_c\": 70, \"low_c\": -100,"
        " \"precip_chance\": 100, \"wind_kmh\": 540, \"wind_direction\": \"NNW\"}",
        "{\"time\": \"2026-12-21T10:00:00-06:00\", \"precip_chance\": 101,"
        " \"wind_kmh\": 541, \"wind_direction\": \"north\"}"));
    QVERIFY(reading.model);
    const Day& day = reading.model->days.at(0);
    QCOMPARE(*day.high_c, 70.0);
    QCOMPARE(*day.low_c, -100.0);
    QCOMPARE(*day.precip_chance, 100);
    QCOMPARE(*day.wind_kmh, 540.0);
    QCOMPARE(day.wind_direction, QStringLiteral("NNW"));
    const Hour& hour = reading.model->hours.at(0);
    QVERIFY(!hour.precip_chance);
    QVERIFY(!hour.wind_kmh);
    QCOMPARE(hour.wind_direction, QString());
  }

  void daysBeyondTheSeventhAndOutOfOrderAreDropped() {
    std::string days;
    // An entry must be later than the last one kept. The second 22 and the 20 fall out, 21 to 27
    // make seven, and 28 and 29 are over the limit.
    for (int d : {21, 22, 22, 20, 23, 24, 25, 26, 27, 28, 29}) {
      if (!days.empty()) days += ",";
      days += "{\"date\": \"2026-12-" + std::to_string(d) + "\"}";
    }
    // The same rule for hours: 10:00 is kept, 09:00 goes back and is dropped, and 11:00 follows,
    // which leaves two.
    const std::string hours =
        "{\"time\": \"2026-12-21T10:00:00-06:00\"},"
        " {\"time\": \"2026-12-21T09:00:00-06:00\"},"
        " {\"time\": \"2026-12-21T11:00:00-06:00\"}";
    const DaysReading reading = ReadDaysFile(File(days, hours));
    QVERIFY(reading.model);
    QCOMPARE(reading.model->days.size(), std::size_t{7});
    QCOMPARE(reading.model->days.front().date, QDate(2026, 12, 21));
    QCOMPARE(reading.model->days.back().date, QDate(2026, 12, 27));
    QCOMPARE(reading.model->hours.size(), std::size_t{2});
    QCOMPARE(reading.model->hours.back().time.LocalHour(), 11);
  }

  void headOfTheFile() {
    const DaysModel model = FixtureModel("us-chicago.json");
    QCOMPARE(model.place, QStringLiteral("Chicago, Illinois"));
    QCOMPARE(model.source, DaysSource::kNws);
    QCOMPARE(model.time_zone, QStringLiteral("America/Chicago"));
    // Six hours west of UTC: -6 x 3600 seconds.
    QCOMPARE(model.utc_offset_seconds, -21600);
    QVERIFY(model.issued);
    // 09:15 CST is 15:15 UTC.
    QCOMPARE(model.issued->utc_seconds, qint64{1797866100});
    QCOMPARE(model.days.size(), std::size_t{7});
    QCOMPARE(model.hours.size(), std::size_t{50});
    QCOMPARE(FixtureModel("dst-london.json").source, DaysSource::kOpenMeteo);
  }

  // Each time keeps the offset written with it: across the switch to
  // summer time the wall clock jumps from 00:00 to 02:00 one real hour
  // later.
  void timesAcrossADaylightSavingSwitch() {
    const DaysModel model = FixtureModel("dst-london.json");
    // Two neighbouring entries around the switch: 00:00 at offset 0 is 00:00 UTC, and 02:00 at
    // offset 3600 is 01:00 UTC, hence the 3600 seconds between them.
    const Hour& before = model.hours.at(14);
    const Hour& after = model.hours.at(15);
    QCOMPARE(after.time.utc_seconds - before.time.utc_seconds, qint64{3600});
    QCOMPARE(before.time.LocalHour(), 0);
    QCOMPARE(before.time.offset_seconds, 0);
    QCOMPARE(after.time.LocalHour(), 2);
    QCOMPARE(after.time.offset_seconds, 3600);
    QCOMPARE(after.time.LocalDate(), QDate(2026, 3, 29));
  }

  void placeTimes_data() {
    QTest::addColumn<QString>("text");
    // Where `read` is false, the two numbers after it only fill the row and are not compared.
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("utc");
    QTest::addColumn<int>("offset");
    QTest::newRow("with seconds and offset")
        << "2026-12-21T09:15:00-06:00" << true << qint64{1797866100} << -21600;
    QTest::newRow("no seconds") << "2026-12-21T09:15-06:00" << true
                                << qint64{1797866100} << -21600;
    QTest::newRow("offset without colon") << "2026-12-21T09:15:00-0600" << true
                                          << qint64{1797866100} << -21600;
    // Midnight at +09:30 is 14:30 UTC on the day before, and 9.5 x 3600 gives the offset of 34200.
    QTest::newRow("half-hour zone") << "2023-01-01T00:00:00+09:30" << true
                                    << qint64{1672497000} << 34200;
    // Z is an offset of its own, zero, and must not fall back to the -06:00 passed by the test.
    QTest::newRow("Z") << "2026-12-21T15:15:00Z" << true << qint64{1797866100}
                       << 0;
    // The fraction is dropped, which leaves the same whole second as the row above.
    QTest::newRow("fraction") << "2026-12-21T15:15:00.250Z" << true
                              << qint64{1797866100} << 0;
    // Without an offset the file's own offset (here -06:00) stands.
    QTest::newRow("no offset") << "2026-12-21T09:15" << true
                               << qint64{1797866100} << -21600;
    QTest::newRow("a date alone") << "2026-12-21" << false << qint64{0} << 0;
    // The form is right but February has no 30th day. It is refused, not carried over into March.
    QTest::newRow("no such day") << "2026-02-30T10:00:00Z" << false << qint64{0}
                                 << 0;
    // Refused as well, not read as midnight of the next day.
    QTest::newRow("hour 24") << "2026-12-21T24:00:00Z" << false << qint64{0}
                             << 0;
    // Zones in use reach no further than +14:00.
    QTest::newRow("offset beyond any zone") << "2026-12-21T09:15:00+15:00"
                                            << false << qint64{0} << 0;
    QTest::newRow("trailing text") << "2026-12-21T09:15:00Z now" << false
                                   << qint64{0} << 0;
  }
  void placeTimes() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(qint64, utc);
    QFETCH(int, offset);
    // The second argument is the file's offset, used only when the text has none. The rows with Z
    // and +09:30 show that a written offset wins over it.
    const auto time = ParsePlaceTime(text, -21600);
    QCOMPARE(time.has_value(), read);
    // A refused time holds no value, so the lines below must not be reached.
    if (!read) return;
    QCOMPARE(time->utc_seconds, utc);
    QCOMPARE(time->offset_seconds, offset);
  }
};

}  // namespace

int RunModelTests(int argc, char** argv) {
  ModelTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_model_test.moc"
