// Sun and moon times against a published almanac, the phase names against
// published phase instants, and "ZFETCH1.scr --almanac".
#include "companion/almanac/almanac.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "companion/almanac/almanac_line.h"
#include "companion/command_line.h"
#include "companion_sandbox.h"
#include "test_suites.h"

using namespace zephlow::companion;
using namespace zephlow::companion::almanac;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;

// QTest data tables carry their columns by meta-type, so both enums are declared here at global
// scope, ahead of the addColumn and QFETCH uses further down.
Q_DECLARE_METATYPE(zephlow::companion::almanac::SkyState)
Q_DECLARE_METATYPE(zephlow::companion::Mode)

namespace {

const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);
const QString kVectors = QStringLiteral(ZEPHLOW_ALMANAC_VECTORS);

// One CSV record: fields split at commas, "..." quoting commas and "".
QStringList SplitCsvLine(const QString& line) {
  // The scan keeps one bit of state, whether it is inside quotes. For a,"b,""c""", it yields three
  // fields: a, then b,"c", then an empty one. The comma after b is kept because quoted is true
  // there.
  QStringList fields;
  QString field;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // The look-ahead has to come before the plain closing-quote case: a doubled quote stands for
      // one literal quote and the extra ++i steps over its second half. Tested the other way
      // round, the first half would end the quoted part.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here. A line ending in a comma therefore
  // gets a trailing empty field, and an empty line gives one empty field.
  fields << field;
  return fields;
}

// The table's rows as column name to value.
QList<QHash<QString, QString>> ReadVectors() {
  QList<QHash<QString, QString>> rows;
  QFile file(kVectors);
  // A file that cannot be opened gives an empty list instead of an error;
  // FixtureHoldsTheAlmanacRows turns that into a failure through its row count. Text mode turns
  // CRLF into a bare newline, so the last column does not end in a carriage return.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  // The text is cut at newlines before any quotes are looked at, so a quoted field in the table
  // cannot contain a line break.
  const QStringList lines =
      QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  if (lines.isEmpty()) return rows;
  const QStringList header = SplitCsvLine(lines.first());
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList fields = SplitCsvLine(lines[i]);
    QHash<QString, QString> row;
    // The shorter of header and row decides. Columns missing from a short row are left out of the
    // hash, and value() then returns an empty string, the same as for a blank cell; fields beyond
    // the header are dropped.
    for (int c = 0; c < header.size() && c < fields.size(); ++c) {
      row.insert(header[c], fields[c]);
    }
    rows << row;
  }
  return rows;
}

QList<QHash<QString, QString>> UsnoRows() {
  QList<QHash<QString, QString>> usno;
  // The file is read and parsed again on each call, and the rows keep the file's order. The match
  // on authority is exact, so rows from other sources in the same table do not take part.
  for (const auto& row : ReadVectors()) {
    if (row.value("authority") == "almanac:USNO") usno << row;
  }
  return usno;
}

// Any text other than the two all-day words counts as crossing, a blank cell included. That is why
// MatchesTheAlmanac compares the state only when the row gives a rise time.
SkyState StateOf(const QString& text) {
  if (text == "up_all_day") return SkyState::kUpAllDay;
  if (text == "down_all_day") return SkyState::kDownAllDay;
  return SkyState::kCrosses;
}

// "HH:MM" to minutes after midnight; -1 for anything else.
int Minutes(const QString& clock) {
  const QStringList parts = clock.split(':');
  // The "-" that marks an absent event has no colon, so it splits into one part and gives -1.
  // "19:21" gives 19 * 60 + 21 = 1161.
  if (parts.size() != 2) return -1;
  return parts[0].toInt() * 60 + parts[1].toInt();
}

// The worst differences seen against the almanac, printed at the end.
double g_worst_raw_minutes = 0;
int g_worst_printed_minutes = 0;
QString g_worst_where;

}  // namespace

// QTest finds its work by slot name: X_data fills the table and X then runs once per row, so the
// two names must change together. The class is defined in this source file, which is why the moc
// output is included at the end.
class AlmanacTest : public QObject {
  Q_OBJECT

 private slots:
  void FixtureHoldsTheAlmanacRows();
  void MatchesTheAlmanac_data();
  void MatchesTheAlmanac();
  void PolarDayAndNight_data();
  void PolarDayAndNight();
  void SunDaysMatchTheAlmanac_data();
  void SunDaysMatchTheAlmanac();
  void SunDaysAgreeWithEachDay_data();
  void SunDaysAgreeWithEachDay();
  void NamesThePhase_data();
  void NamesThePhase();
  void RoundsLikeTheAlmanac_data();
  void RoundsLikeTheAlmanac();
  void RefusesImpossibleDays_data();
  void RefusesImpossibleDays();
  void ParsesValues_data();
  void ParsesValues();
  void CommandLine_data();
  void CommandLine();
  void PrintsOneLine_data();
  void PrintsOneLine();
  void RefusesBadArgumentsInProcess();
  void cleanupTestCase();
};

void AlmanacTest::FixtureHoldsTheAlmanacRows() {
  const auto rows = UsnoRows();
  // The count is fixed so that a missing file, a renamed authority or a lost row fails here
  // plainly instead of leaving the almanac comparisons with fewer rows. Adding or removing a USNO
  // row means changing this number.
  QCOMPARE(rows.size(), 23);
  for (const auto& row : rows) {
    // A sunrise of "-" passes, since it is a statement that there is none; a blank cell does not.
    // While this holds, the blank check in SunDaysMatchTheAlmanac_data skips nothing.
    QVERIFY2(!row.value("sunrise").isEmpty(), qPrintable(row.value("id")));
  }
}

// Every USNO row of the table, each event within one minute as printed.
void AlmanacTest::MatchesTheAlmanac_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QDate>("date");
  // Each entry has one of three forms: HH:MM for an event, "-" for a day on which the event does
  // not happen, and blank where the table has no value to compare.
  QTest::addColumn<QStringList>("expected");  // rise, set, moonrise, moonset
  QTest::addColumn<SkyState>("sun");
  QTest::addColumn<SkyState>("moon");
  for (const auto& row : UsnoRows()) {
    const QString name =
        row.value("id") + " " + row.value("place") + " " + row.value("date");
    // The label joins id, place and date so that a failure names its row. The same label is what
    // currentDataTag() returns when the worst difference is recorded.
    QTest::newRow(qPrintable(name))
        << row.value("lat").toDouble() << row.value("lon").toDouble()
        << row.value("tz_offset_h").toDouble()
        << QDate::fromString(row.value("date"), Qt::ISODate)
        << QStringList{row.value("sunrise"), row.value("sunset"),
                       row.value("moonrise"), row.value("moonset")}
        << StateOf(row.value("sun_state")) << StateOf(row.value("moon_state"));
  }
}

void AlmanacTest::MatchesTheAlmanac() {
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(double, offset);
  QFETCH(QDate, date);
  QFETCH(QStringList, expected);
  QFETCH(SkyState, sun);
  QFETCH(SkyState, moon);
  // Both entry points are run on the same input: this one gives whole minutes as printed, the
  // detailed one gives unrounded seconds and the sky states. The arrays below put both in the
  // order of the expected column, so one index i serves all of them.
  const DayEvents events = ComputeDayEvents(latitude, longitude, date.year(),
                                            date.month(), date.day(), offset);
  const auto detail = ComputeDayEventsDetail(latitude, longitude, date.year(),
                                             date.month(), date.day(), offset);
  QVERIFY(detail.has_value());
  const std::optional<int> printed[] = {events.sunrise, events.sunset,
                                        events.moonrise, events.moonset};
  const std::optional<double> seconds[] = {detail->sunrise_s, detail->sunset_s,
                                           detail->moonrise_s,
                                           detail->moonset_s};
  const char* names[] = {"sunrise", "sunset", "moonrise", "moonset"};
  for (int i = 0; i < 4; ++i) {
    const QString want = expected[i];
    if (want.isEmpty()) continue;  // the source gives none
    // Here the absence is the expected result, so a computed time is a failure. Continuing also
    // keeps Minutes("-"), which is -1, out of the differences.
    if (want == "-") {
      QVERIFY2(!printed[i].has_value(), names[i]);
      continue;
    }
    QVERIFY2(printed[i].has_value(), names[i]);
    // Whole minutes are compared with whole minutes. Against 06:34, which is 394, a result of 393
    // or 395 passes and 392 fails.
    const int difference = std::abs(*printed[i] - Minutes(want));
    QVERIFY2(
        difference <= 1,
        qPrintable(QString("%1 %2 minutes off").arg(names[i]).arg(difference)));
    // This difference is recorded for the final report and not tested. A time of 23611 s is 393.52
    // minutes, so against 394 it is 0.48 off here, although it rounds to 394 and the printed
    // difference is 0.
    const double raw = std::abs(*seconds[i] / 60.0 - Minutes(want));
    g_worst_printed_minutes = std::max(g_worst_printed_minutes, difference);
    if (raw > g_worst_raw_minutes) {
      g_worst_raw_minutes = raw;
      g_worst_where = QString(QTest::currentDataTag()) + " " + names[i];
    }
  }
  // A blank rise cell usually comes with no usable state, and StateOf would turn a blank state
  // into kCrosses, so the comparison is left out then. The sunrise column decides for the Sun and
  // the moonrise column for the Moon.
  if (!expected[0].isEmpty()) QCOMPARE(detail->sun, sun);
  if (!expected[2].isEmpty()) QCOMPARE(detail->moon, moon);
}

// At the poles the Sun's declination alone decides: above the horizon all
// day at the summer solstice, below all day at the winter one.
void AlmanacTest::PolarDayAndNight_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<SkyState>("sun");
  QTest::newRow("north pole, June")
      << 90.0 << QDate(2025, 6, 21) << SkyState::kUpAllDay;
  QTest::newRow("north pole, December")
      << 90.0 << QDate(2025, 12, 21) << SkyState::kDownAllDay;
  QTest::newRow("south pole, June")
      << -90.0 << QDate(2025, 6, 21) << SkyState::kDownAllDay;
  QTest::newRow("south pole, December")
      << -90.0 << QDate(2025, 12, 21) << SkyState::kUpAllDay;
}

void AlmanacTest::PolarDayAndNight() {
  QFETCH(double, latitude);
  QFETCH(QDate, date);
  QFETCH(SkyState, sun);
  // Longitude and offset are held at zero so that latitude and date are what varies between the
  // rows.
  const auto detail = ComputeDayEventsDetail(latitude, 0.0, date.year(),
                                             date.month(), date.day(), 0.0);
  QVERIFY(detail.has_value());
  QCOMPARE(detail->sun, sun);
  const DayEvents events = ComputeDayEvents(latitude, 0.0, date.year(),
                                            date.month(), date.day(), 0.0);
  // Missing times look the same in polar day and polar night, so they are checked in addition to
  // the state above, which is what tells the two apart.
  QVERIFY(!events.sunrise && !events.sunset);
}

// The week's sunrise and sunset (one ERFA Sun for all the days): every USNO
// row's day, in the middle of a week around it, within a minute as printed.
void AlmanacTest::SunDaysMatchTheAlmanac_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QStringList>("expected");  // sunrise, sunset
  QTest::addColumn<SkyState>("sun");
  for (const auto& row : UsnoRows()) {
    // The test slot has no branch for a blank time, so such rows must be kept out here.
    // Minutes("") would give -1 and be compared as if it were a time.
    if (row.value("sunrise").isEmpty()) continue;
    const QString name =
        row.value("id") + " " + row.value("place") + " " + row.value("date");
    QTest::newRow(qPrintable(name))
        << row.value("lat").toDouble() << row.value("lon").toDouble()
        << row.value("tz_offset_h").toDouble()
        << QDate::fromString(row.value("date"), Qt::ISODate)
        << QStringList{row.value("sunrise"), row.value("sunset")}
        << StateOf(row.value("sun_state"));
  }
}

void AlmanacTest::SunDaysMatchTheAlmanac() {
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(double, offset);
  QFETCH(QDate, date);
  QFETCH(QStringList, expected);
  QFETCH(SkyState, sun);
  // Starting three days early puts the row's date at index 3 of the seven. For the 10th the span
  // runs from the 7th to the 13th and days[3] is the 10th; addDays carries over month and year
  // ends.
  const QDate first = date.addDays(-3);
  // The length of the offset vector sets how many days are computed. All seven get the row's
  // offset, which is enough because just the middle day is compared.
  const std::vector<SunDay> days =
      ComputeSunDays(latitude, longitude, first.year(), first.month(),
                     first.day(), std::vector<double>(7, offset));
  // QCOMPARE leaves the slot when it fails, so a result of the wrong length does not reach the
  // days[3] access below.
  QCOMPARE(days.size(), std::size_t{7});
  const SunDay& day = days[3];
  const std::optional<int> printed[] = {day.sunrise, day.sunset};
  for (int i = 0; i < 2; ++i) {
    if (expected[i] == "-") {
      QVERIFY(!printed[i].has_value());
      continue;
    }
    QVERIFY(printed[i].has_value());
    QVERIFY2(std::abs(*printed[i] - Minutes(expected[i])) <= 1,
             qPrintable(QString::number(*printed[i])));
  }
  QCOMPARE(day.sun, sun);
}

// Against the day-by-day computation, to the second: ordinary weeks, a
// week across a daylight-saving switch (each day on its own clock), a
// half-hour zone, the polar night's edge, and a span that crosses a month.
void AlmanacTest::SunDaysAgreeWithEachDay_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<QDate>("first");
  // There is one UTC offset per day, and the length of the list is the length of the span. The
  // Melbourne row has eight, so the computation is also tried on something other than a week.
  QTest::addColumn<QList<double>>("offsets");
  const QList<double> dc(7, -5.0);
  QTest::newRow("Washington, January")
      << 38.8951 << -77.0364 << QDate(2023, 1, 1) << dc;
  // The day of the switch already takes the new offset: the span starts on the 5th, so the fourth
  // value, the first -5, belongs to the 8th. The Paris row does the same in the other direction on
  // its fifth day.
  QTest::newRow("Chicago, across the March switch")
      << 41.85 << -87.65 << QDate(2026, 3, 5)
      << QList<double>{-6, -6, -6, -5, -5, -5, -5};
  QTest::newRow("Paris, across the October switch")
      << 48.9667 << 2.45 << QDate(2023, 10, 25)
      << QList<double>{2, 2, 2, 2, 1, 1, 1};
  // Seven days from 29 December run to 4 January, so this row crosses a year end as well as using
  // a fractional offset.
  QTest::newRow("Newfoundland, half an hour")
      << 51.0167 << -57.1 << QDate(2022, 12, 29) << QList<double>(7, -3.5);
  QTest::newRow("Tromso, the polar night begins")
      << 69.6489 << 18.95508 << QDate(2026, 11, 22) << QList<double>(7, 1.0);
  QTest::newRow("Melbourne, May") << -37.814 << 144.96332 << QDate(2025, 5, 9)
                                  << QList<double>(8, 10.0);
}

void AlmanacTest::SunDaysAgreeWithEachDay() {
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(QDate, first);
  QFETCH(QList<double>, offsets);
  const std::vector<SunDay> days =
      ComputeSunDays(latitude, longitude, first.year(), first.month(),
                     first.day(), {offsets.begin(), offsets.end()});
  QCOMPARE(days.size(), static_cast<std::size_t>(offsets.size()));
  for (int i = 0; i < offsets.size(); ++i) {
    const QDate date = first.addDays(i);
    // This computes the single day on its own, with that day's own offset, as the reference for
    // element i of the span.
    const auto each = ComputeDayEventsDetail(
        latitude, longitude, date.year(), date.month(), date.day(), offsets[i]);
    QVERIFY(each.has_value());
    const QString where = date.toString(Qt::ISODate);
    QCOMPARE(days[i].sun, each->sun);
    // Presence is compared before the values. Once both sides agree, testing the reference value
    // below is enough to make both dereferences valid.
    QCOMPARE(days[i].sunrise_s.has_value(), each->sunrise_s.has_value());
    QCOMPARE(days[i].sunset_s.has_value(), each->sunset_s.has_value());
    if (each->sunrise_s) {
      // The two methods may differ by less than three seconds. The message prints the signed
      // difference, span minus single day, so it shows which one is later.
      QVERIFY2(std::abs(*days[i].sunrise_s - *each->sunrise_s) < 3.0,
               qPrintable(where + " sunrise " +
                          QString::number(*days[i].sunrise_s -
                                          *each->sunrise_s)));
    }
    if (each->sunset_s) {
      QVERIFY2(std::abs(*days[i].sunset_s - *each->sunset_s) < 3.0,
               qPrintable(where + " sunset " +
                          QString::number(*days[i].sunset_s -
                                          *each->sunset_s)));
    }
  }
}

// Phase instants from the US Naval Observatory's phase tables (UTC, to the
// minute; as collected from its data service in cosinekitty/astronomy,
// generate/moonphase/moonphases.txt). A principal phase names the local day
// of its instant; a day between two instants takes the name of the stretch.
void AlmanacTest::NamesThePhase_data() {
  QTest::addColumn<QDate>("date");
  QTest::addColumn<double>("offset");
  QTest::addColumn<QString>("phase");
  // The instant is on the row's own clock, not in UTC: 12:58 UTC at offset -5 is written 07:58. An
  // empty string says that no principal phase falls within that local day.
  QTest::addColumn<QString>("instant");  // local HH:MM, or empty

  // 2020-01-10 19:21 Full, 01-17 12:58 Last Quarter, 01-24 21:42 New,
  // 02-02 01:42 First Quarter, 02-09 07:33 Full.
  QTest::newRow("full moon, UTC") << QDate(2020, 1, 10) << 0.0 << "Full Moon"
                                  << "19:21";
  QTest::newRow("full moon's day after, UTC")
      << QDate(2020, 1, 11) << 0.0 << "Waning Gibbous"
      << "";
  // 19:21 UTC plus five hours is 24:21, which is 00:21 on the 11th. The same instant that names
  // the 10th in UTC therefore names the 11th here.
  QTest::newRow("full moon at 00:21 local the next day")
      << QDate(2020, 1, 11) << 5.0 << "Full Moon"
      << "00:21";
  // At +5 the local 10th ends at 19:00 UTC, 21 minutes before the full moon, so the day still
  // belongs to the waxing stretch.
  QTest::newRow("so the day before at that clock is gibbous")
      << QDate(2020, 1, 10) << 5.0 << "Waxing Gibbous"
      << "";
  QTest::newRow("waning gibbous")
      << QDate(2020, 1, 14) << 0.0 << "Waning Gibbous"
      << "";
  QTest::newRow("last quarter") << QDate(2020, 1, 17) << -5.0 << "Last Quarter"
                                << "07:58";
  QTest::newRow("waning crescent")
      << QDate(2020, 1, 20) << 0.0 << "Waning Crescent"
      << "";
  QTest::newRow("new moon") << QDate(2020, 1, 24) << -5.0 << "New Moon"
                            << "16:42";
  QTest::newRow("waxing crescent")
      << QDate(2020, 1, 27) << 0.0 << "Waxing Crescent"
      << "";
  QTest::newRow("first quarter the evening before at UTC-8")
      << QDate(2020, 2, 1) << -8.0 << "First Quarter"
      << "17:42";
  // At UTC-8 the local 2nd starts at 08:00 UTC, after the quarter at 01:42 UTC. The instant falls
  // at 17:42 on the 1st, and this day already takes the name of the next stretch.
  QTest::newRow("first quarter's UTC day at UTC-8 is gibbous")
      << QDate(2020, 2, 2) << -8.0 << "Waxing Gibbous"
      << "";
  QTest::newRow("waxing gibbous")
      << QDate(2020, 2, 5) << 0.0 << "Waxing Gibbous"
      << "";
  QTest::newRow("half-hour zone") << QDate(2020, 2, 9) << 5.5 << "Full Moon"
                                  << "13:03";
  // 2010-04-06 09:37 Last Quarter (the week of the Toronto rows).
  QTest::newRow("last quarter 2010")
      << QDate(2010, 4, 6) << -5.0 << "Last Quarter"
      << "04:37";
  // The ends of the years accepted: 1900-01-15 19:07 and 2100-01-26 02:51
  // Full.
  QTest::newRow("full moon 1900") << QDate(1900, 1, 15) << 0.0 << "Full Moon"
                                  << "19:07";
  QTest::newRow("full moon 2100") << QDate(2100, 1, 26) << 0.0 << "Full Moon"
                                  << "02:51";
}

void AlmanacTest::NamesThePhase() {
  QFETCH(QDate, date);
  QFETCH(double, offset);
  QFETCH(QString, phase);
  QFETCH(QString, instant);
  // The rows name no place, so one fixed place serves them all; the offset is what decides which
  // local day holds the instant.
  const auto detail = ComputeDayEventsDetail(40.0, -75.0, date.year(),
                                             date.month(), date.day(), offset);
  QVERIFY(detail.has_value());
  QCOMPARE(QString::fromStdString(detail->phase), phase);
  QCOMPARE(
      QString::fromStdString(ComputeDayEvents(40.0, -75.0, date.year(),
                                              date.month(), date.day(), offset)
                                 .phase),
      phase);
  // The instant must be present exactly on the days named after a principal phase. A day in a
  // stretch between two phases must leave it empty.
  QCOMPARE(detail->principal_phase_s.has_value(), !instant.isEmpty());
  if (!instant.isEmpty()) {
    // The value is in seconds after local midnight. For 19:21, or 1161 minutes, anything from
    // 69540 to 69780 s passes, a tolerance of two minutes where rise and set times get one.
    const double minutes = *detail->principal_phase_s / 60.0;
    QVERIFY2(std::abs(minutes - Minutes(instant)) <= 2.0,
             qPrintable(QString("instant %1 min after midnight").arg(minutes)));
  }
}

void AlmanacTest::RoundsLikeTheAlmanac_data() {
  // Halves round up: 23611 s is 393 minutes and 31 s and gives 394, while 86369 s is 1439 minutes
  // and 29 s and stays 1439. Plain rounding of 86399.9 would give 1440, or 24:00, so the result
  // has to stop at 1439.
  QTest::addColumn<double>("seconds");
  QTest::addColumn<int>("minute");
  QTest::newRow("midnight") << 0.0 << 0;
  QTest::newRow("29.9 s down") << 29.9 << 0;
  QTest::newRow("half a minute up") << 30.0 << 1;
  QTest::newRow("06:33:31") << 23611.0 << 394;
  QTest::newRow("23:59:29") << 86369.0 << 1439;
  QTest::newRow("last half minute stays in its day") << 86399.9 << 1439;
}

void AlmanacTest::RoundsLikeTheAlmanac() {
  QFETCH(double, seconds);
  QFETCH(int, minute);
  QCOMPARE(RoundToMinute(seconds), minute);
}

void AlmanacTest::RefusesImpossibleDays_data() {
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<double>("offset");
  // Each row breaks one input and keeps the rest acceptable, so a refusal can be put down to that
  // one limit.
  QTest::newRow("29 February of a common year")
      << 0.0 << 0.0 << 2023 << 2 << 29 << 0.0;
  QTest::newRow("month 13") << 0.0 << 0.0 << 2023 << 13 << 1 << 0.0;
  QTest::newRow("day 0") << 0.0 << 0.0 << 2023 << 1 << 0 << 0.0;
  QTest::newRow("latitude past the pole")
      << 90.5 << 0.0 << 2023 << 1 << 1 << 0.0;
  QTest::newRow("longitude past 180") << 0.0 << 180.5 << 2023 << 1 << 1 << 0.0;
  QTest::newRow("offset past 14 h") << 0.0 << 0.0 << 2023 << 1 << 1 << 14.5;
  // NaN needs its own row because every ordered comparison with it is false: a check of the form
  // "latitude > 90" would let it through.
  QTest::newRow("not a number") << std::nan("") << 0.0 << 2023 << 1 << 1 << 0.0;
  QTest::newRow("before 1800") << 0.0 << 0.0 << 1799 << 12 << 31 << 0.0;
  QTest::newRow("after 2200") << 0.0 << 0.0 << 2201 << 1 << 1 << 0.0;
}

void AlmanacTest::RefusesImpossibleDays() {
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(double, offset);
  QVERIFY(
      !ComputeDayEventsDetail(latitude, longitude, year, month, day, offset));
  // This function returns a plain struct, so a refusal has to show in its contents. An accepted
  // day can also lack all four times, as in Longyearbyen in January; the empty phase is what marks
  // the refusal.
  const DayEvents events =
      ComputeDayEvents(latitude, longitude, year, month, day, offset);
  QVERIFY(events.phase.empty());
  QVERIFY(!events.sunrise && !events.sunset && !events.moonrise &&
          !events.moonset);
}

void AlmanacTest::ParsesValues_data() {
  // The values are in the order of the command line: latitude, longitude, date, offset. In refused
  // rows the expected latitude and offset are fillers that the test does not read.
  QTest::addColumn<QStringList>("values");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("offset");
  QTest::newRow("west and behind UTC")
      << QStringList{"38.889444", "-77.035278", "2024-03-05", "-5"} << true
      << 38.889444 << -5.0;
  QTest::newRow("plus sign, half hour")
      << QStringList{"+28.6", "77.2", "2024-02-29", "+5.5"} << true << 28.6
      << 5.5;
  QTest::newRow("bare fraction")
      << QStringList{"-.5", "0", "2024-01-01", "0."} << true << -0.5 << 0.0;
  QTest::newRow("three values")
      << QStringList{"1", "2", "2024-01-01"} << false << 0.0 << 0.0;
  // 1e1 would be 10, well within range, so this row is refused for its form alone. The nan and
  // leading-blank rows likewise hold text that the C library's number parsing would take.
  QTest::newRow("exponent")
      << QStringList{"1e1", "2", "2024-01-01", "0"} << false << 0.0 << 0.0;
  QTest::newRow("nan") << QStringList{"nan", "2", "2024-01-01", "0"} << false
                       << 0.0 << 0.0;
  QTest::newRow("blank before")
      << QStringList{" 1", "2", "2024-01-01", "0"} << false << 0.0 << 0.0;
  QTest::newRow("empty") << QStringList{"1", "", "2024-01-01", "0"} << false
                         << 0.0 << 0.0;
  QTest::newRow("sign alone")
      << QStringList{"1", "2", "2024-01-01", "-"} << false << 0.0 << 0.0;
  QTest::newRow("latitude 91")
      << QStringList{"91", "2", "2024-01-01", "0"} << false << 0.0 << 0.0;
  QTest::newRow("longitude -181")
      << QStringList{"1", "-181", "2024-01-01", "0"} << false << 0.0 << 0.0;
  QTest::newRow("offset 15")
      << QStringList{"1", "2", "2024-01-01", "15"} << false << 0.0 << 0.0;
  QTest::newRow("one-digit month")
      << QStringList{"1", "2", "2024-1-01", "0"} << false << 0.0 << 0.0;
  // The form is right and the day does not exist, unlike 2024-02-29 above, which is accepted in a
  // leap year.
  QTest::newRow("no such day")
      << QStringList{"1", "2", "2023-02-29", "0"} << false << 0.0 << 0.0;
  QTest::newRow("slashes") << QStringList{"1", "2", "2024/01/01", "0"} << false
                           << 0.0 << 0.0;
}

void AlmanacTest::ParsesValues() {
  QFETCH(QStringList, values);
  QFETCH(bool, accepted);
  QFETCH(double, latitude);
  QFETCH(double, offset);
  std::vector<std::string> words;
  for (const QString& value : values) words.push_back(value.toStdString());
  std::string error;
  const auto request = ParseAlmanacRequest(words, &error);
  QCOMPARE(request.has_value(), accepted);
  // The error text and the result must agree: a refusal always comes with a message, and an
  // accepted request leaves the string empty.
  QCOMPARE(error.empty(), accepted);
  if (request) {
    QCOMPARE(request->latitude_deg, latitude);
    QCOMPARE(request->utc_offset_hours, offset);
  }
}

void AlmanacTest::CommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Mode>("mode");
  // Two of the values start with a minus sign like an option does, and must still be taken as the
  // values of --almanac.
  QTest::newRow("negative values are values")
      << QStringList{"--almanac", "-12.04", "-77.03", "2026-06-21", "-5"}
      << Mode::kAlmanac;
  QTest::newRow("help before it wins")
      << QStringList{"--help", "--almanac", "1", "2", "2024-01-01", "0"}
      << Mode::kHelp;
  // An almanac request stands alone: the same four good values become a usage error once an image
  // name comes with them.
  QTest::newRow("with an image")
      << QStringList{"a.gif", "--almanac", "1", "2", "2024-01-01", "0"}
      << Mode::kUsageError;
  QTest::newRow("a value too many")
      << QStringList{"--almanac", "1", "2", "2024-01-01", "0", "x"}
      << Mode::kUsageError;
  QTest::newRow("twice") << QStringList{"--almanac",  "1", "2",
                                        "2024-01-01", "0", "--almanac"}
                         << Mode::kUsageError;
  QTest::newRow("no values") << QStringList{"--almanac"} << Mode::kUsageError;
}

void AlmanacTest::CommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(Mode, mode);
  std::vector<std::string> words;
  for (const QString& argument : arguments)
    words.push_back(argument.toStdString());
  const auto line = ParseCommandLine(words);
  QCOMPARE(line.mode, mode);
  // Help counts as a normal outcome here, so it too must leave the error text empty.
  QCOMPARE(line.error.empty(), mode != Mode::kUsageError);
  // The expected numbers are written out here and belong to the one kAlmanac row. Another row with
  // that mode would need the same values, or columns of its own.
  if (mode == Mode::kAlmanac) {
    QCOMPARE(line.almanac.latitude_deg, -12.04);
    QCOMPARE(line.almanac.longitude_deg, -77.03);
    QCOMPARE(line.almanac.day, 21);
    QCOMPARE(line.almanac.utc_offset_hours, -5.0);
  }
}

// The real program's line, its times held against the table's USNO rows.
void AlmanacTest::PrintsOneLine_data() {
  // The table holds just the id; the slot looks the row up again. The rows chosen need a time or
  // "-" in all four event columns, because the comparison below has no branch for a blank.
  QTest::addColumn<QString>("id");
  QTest::newRow("every event (Washington)") << "U15";
  QTest::newRow("no event at all (Longyearbyen, January)") << "U09";
  QTest::newRow("no moonrise (Toronto)") << "U22";
}

void AlmanacTest::PrintsOneLine() {
  QFETCH(QString, id);
  QHash<QString, QString> row;
  for (const auto& candidate : UsnoRows()) {
    if (candidate.value("id") == id) row = candidate;
  }
  // An id that is not among the USNO rows leaves the hash empty and stops the test before the
  // program is started.
  QVERIFY(!row.isEmpty());
  CompanionSandbox box;
  QVERIFY(box.IsValid());
  // The table's texts go to the program unchanged, so its own parsing of signs and fractions is
  // part of what is tested.
  const CompanionRun run =
      box.Run(kCompanion,
              {"--almanac", row.value("lat"), row.value("lon"),
               row.value("date"), row.value("tz_offset_h")},
              box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(run.err, QByteArray());
  // The pattern is anchored at both ends, so extra text before or after the line fails, as does a
  // carriage return before the newline. Groups 1 to 4 are the times; the phase is held to the
  // eight names but not compared with the day.
  static const QRegularExpression shape(
      "^sunrise (\\d\\d:\\d\\d|-) sunset (\\d\\d:\\d\\d|-) "
      "moonrise (\\d\\d:\\d\\d|-) moonset (\\d\\d:\\d\\d|-) "
      "phase (New Moon|Waxing Crescent|First Quarter|Waxing Gibbous|"
      "Full Moon|Waning Gibbous|Last Quarter|Waning Crescent)\\n$");
  const QRegularExpressionMatch match = shape.match(QString::fromUtf8(run.out));
  QVERIFY2(match.hasMatch(), run.out.constData());
  const QStringList expected = {row.value("sunrise"), row.value("sunset"),
                                row.value("moonrise"), row.value("moonset")};
  for (int i = 0; i < 4; ++i) {
    // Group 0 is the whole match, so event i is in group i + 1, in the same order as expected.
    const QString printed = match.captured(i + 1);
    if (expected[i] == "-") {
      QCOMPARE(printed, QString("-"));
    } else {
      QVERIFY2(std::abs(Minutes(printed) - Minutes(expected[i])) <= 1,
               qPrintable(printed + " against " + expected[i]));
    }
  }
  // Nothing of a download happens: no status, no log line.
  QVERIFY(!QFile::exists(box.LogPath()));
  QVERIFY(box.WorkEntries().isEmpty());
}

void AlmanacTest::RefusesBadArgumentsInProcess() {
  CompanionSandbox box;
  QVERIFY(box.IsValid());
  // The cases cover no values at all, a day that does not exist, a latitude that is not a number,
  // and one value too many. They share one sandbox, and the first failure ends the slot.
  const QList<QStringList> cases = {
      {"--almanac"},
      {"--almanac", "38.9", "-77.0", "2023-02-29", "-5"},
      {"--almanac", "north", "-77.0", "2024-03-05", "-5"},
      {"--almanac", "38.9", "-77.0", "2024-03-05", "-5", "extra"}};
  for (const QStringList& arguments : cases) {
    const CompanionRun run = box.Run(kCompanion, arguments, box.Environment());
    QVERIFY(run.finished);
    QCOMPARE(run.exit_code, 2);
    // Standard output must stay empty on a refusal, so a caller reading it cannot mistake an error
    // for an answer; the message and the hint go to standard error.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("Try 'ZFETCH1.scr --help'"), run.err.constData());
  }
}

// QTest calls this once after the last test. It reports and checks nothing, so a growing
// difference can be seen before it reaches the one-minute limit.
void AlmanacTest::cleanupTestCase() {
  qInfo(
      "almanac: worst difference from the USNO rows %.2f min unrounded "
      "(%s), %d min as printed",
      g_worst_raw_minutes, qPrintable(g_worst_where), g_worst_printed_minutes);
}

// qExec returns 0 when no test failed, so the caller can use the result as a status.
int RunAlmanacTest(int argc, char** argv) {
  AlmanacTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "almanac_test.moc"
