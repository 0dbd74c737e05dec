// The real ZFETCH1.scr answering days.bridge.invalid from the recorded
// answers of tests/fixtures/days-bridge, served on 127.0.0.1. Each file it
// leaves is held against what the test computes from the answer it was
// served, with Qt's own JSON and zone rules: the weather service's week
// and hours (LWX, in both forms), and Open-Meteo's for each recording
// (old names; GMT for a place on GMT and for one six hours behind; one
// offset across a daylight-saving switch; a half-hour zone). Then what it
// asks for, the fallback to Open-Meteo, "C" and "X" with the earlier file
// kept, the log line and the deadline.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include "companion/almanac/almanac.h"
#include "companion_sandbox.h"
#include "days_test_support.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::testing::CelsiusOfFahrenheit;
using zephlow::testing::ClosedPort;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::DaysFixtureBytes;
using zephlow::testing::ExpectedDay;
using zephlow::testing::ExpectedNwsDays;
using zephlow::testing::FixtureServerProcess;
using zephlow::testing::kKmhPerMph;
using zephlow::testing::LargestNumber;
using zephlow::testing::Near;
using zephlow::testing::NumberOf;
using zephlow::testing::PeriodsOf;
using zephlow::testing::ServedRequests;
using zephlow::testing::Text;

namespace {

const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);
// The top-level name "invalid" is reserved and never resolves, so a base set to this behaves like
// a machine that is not online, whatever network the test runs on.
constexpr char kUnresolvable[] = "http://zephlow-test.invalid";
// This is 12:13:08 in Washington, five hours behind UTC. The hour from 12:00 is therefore the
// current one and the hour from 11:00 is over, which the hourly checks count on.
constexpr char kWashingtonClock[] = "2023-01-01T17:13:08Z";
const QByteArray kWashington = "/US/DC/Washington.html/";
// The file name is the point as it also appears in the points request. If the two differ, the
// entry that KnowWashington() writes is not found and an additional call shows up in the request
// lists.
const QString kWashingtonCache =
    "/cache/zephlow/bridge/points/38.8951,-77.0364.json";

QByteArray StatusOf(const QByteArray& ini) {
  // The (?m) lets the caret match at the start of each line, and the value stops before the
  // carriage return of the CRLF line end. A file without the line gives an empty result, which
  // equals none of "Y", "C" and "X".
  const QRegularExpression status(QStringLiteral("(?m)^Download=([^\r\n]*)"));
  const auto match = status.match(QString::fromLatin1(ini));
  return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QDateTime Moment(const QString& iso) {
  // A text with "Z" or an offset gives that exact moment. One without either is read on the clock
  // of the machine running the test, so such a text needs its zone set afterwards, as
  // ExpectOpenMeteo() does.
  return QDateTime::fromString(iso, Qt::ISODate);
}

// The hour on the place's clock, as Qt writes it.
QString OnClock(qint64 seconds, const QTimeZone& zone) {
  // The text carries the zone's offset at that moment. The two hours called 02:00 in the night the
  // clocks go back thus stay apart, one with +02:00 and one with +01:00 in Paris.
  return QDateTime::fromSecsSinceEpoch(seconds, zone).toString(Qt::ISODate);
}

std::optional<double> Optional(const QJsonValue& value) {
  return NumberOf(value);
}

// WMO codes as the companion's sky words read them, most telling first.
struct CodeWords {
  // The lower rank wins when a day's hours are reduced to one code.
  int rank;
  const char* text;
};
// Holds the codes needed for the recordings. QHash::value() gives a zeroed entry for a code that
// is not here, which means rank 0 and no text, so a recording with another code needs its row
// first.
const QHash<int, CodeWords> kCodes = {{80, {0, "Light Rain Showers"}},
                                      {61, {1, "Light Rain"}},
                                      {3, {2, "Overcast"}},
                                      {2, {3, "Partly Cloudy"}},
                                      {1, {4, "Mostly Clear"}},
                                      {0, {5, "Clear"}}};

QJsonValue CodeText(const std::optional<int>& code) {
  // A missing code becomes a JSON null, which is what the file must hold for it; an empty string
  // would not compare equal.
  if (!code) return QJsonValue::Null;
  return QString(kCodes.value(*code).text);
}

// What the test expects of an Open-Meteo answer: its daily values where
// the answer's offset is the place's, else the hours of the place's day
// (each falling back on the other), and the hours from the current one.
struct ExpectedOpenMeteo {
  QJsonArray days;   // date, sky, high_c, low_c, precip_chance, wind_kmh
  QJsonArray hours;  // time, temperature_c, precip_chance, sky, wind_kmh
};

ExpectedOpenMeteo ExpectOpenMeteo(const QJsonObject& answer,
                                  const QTimeZone& zone, const QDateTime& now) {
  const int offset = answer["utc_offset_seconds"].toInt();
  // The answer's daily rows are cut at midnight by the answer's own offset. They are the place's
  // days only if that offset is also the place's. London in November has 0 for both, so the daily
  // rows lead; Banff has 0 against -21600, so the hours lead.
  const bool daily_first = offset == zone.offsetFromUtc(now);
  const QJsonObject hourly = answer["hourly"].toObject();
  const QJsonArray times = hourly["time"].toArray();
  auto column = [](const QJsonObject& block, const char* a,
                   const char* b) -> const QJsonArray {
    // The same column has an older and a newer name, and a recording may hold either. With neither
    // name the result is an empty array.
    return block.contains(a) ? block[a].toArray() : block[b].toArray();
  };
  const QJsonArray hour_codes = column(hourly, "weather_code", "weathercode");

  struct Aggregate {
    std::optional<int> code;
    std::optional<double> high, low, precip, wind;
  };
  QMap<QDate, Aggregate> by_date;
  ExpectedOpenMeteo out;
  for (int i = 0; i < times.size(); ++i) {
    // The times carry no offset. They are first taken as if they were UTC, keeping the clock
    // reading, and then moved by the answer's offset: 12:00 with an offset of 7200 is 10:00 UTC.
    // Without setTimeZone() the result would depend on the zone of the machine.
    QDateTime written = Moment(times[i].toString());
    written.setTimeZone(QTimeZone::utc());
    const qint64 start = written.toSecsSinceEpoch() - offset;
    const auto t = Optional(hourly["temperature_2m"][i]);
    const auto p = Optional(hourly["precipitation_probability"][i]);
    const auto w = Optional(hourly["wind_speed_10m"][i]);
    const auto c = Optional(hour_codes[i]);
    // Hours are gathered by the date at the place. For Banff, six hours behind, 03:00 UTC on 10
    // May is 21:00 on 9 May and counts for the 9th.
    Aggregate& a = by_date[QDateTime::fromSecsSinceEpoch(start, zone).date()];
    // A day takes its most telling hour, not its most frequent one: one hour of code 61 (rank 1)
    // outweighs any number with code 3 (rank 2).
    if (c &&
        (!a.code || kCodes.value(int(*c)).rank < kCodes.value(*a.code).rank)) {
      a.code = int(*c);
    }
    // The first figure fills the empty place and later ones replace it only if they go beyond it.
    // An hour without a figure changes nothing, so it never counts as zero.
    if (t && (!a.high || *t > *a.high)) a.high = t;
    if (t && (!a.low || *t < *a.low)) a.low = t;
    if (p && (!a.precip || *p > *a.precip)) a.precip = p;
    if (w && (!a.wind || *w > *a.wind)) a.wind = w;
    // An hour stays until it has ended. At 13:15 the hour from 13:00 is kept because it ends at
    // 14:00. The comparison is strict, so at exactly 10:00 the hour from 09:00 is gone.
    if (start + 3600 > now.toSecsSinceEpoch()) {
      QJsonObject hour;
      hour["time"] = OnClock(start, zone);
      hour["temperature_c"] = t ? QJsonValue(*t) : QJsonValue::Null;
      hour["precip_chance"] = p ? QJsonValue(*p) : QJsonValue::Null;
      if (c) hour["sky"] = CodeText(int(*c));
      hour["wind_kmh"] = w ? QJsonValue(*w) : QJsonValue::Null;
      out.hours.append(hour);
    }
  }

  const QJsonObject daily = answer["daily"].toObject();
  const QJsonArray dates = daily["time"].toArray();
  const QJsonArray day_codes = column(daily, "weather_code", "weathercode");
  // The week starts on the date at the place, which is not the UTC date for part of each day.
  const QDate today = now.toTimeZone(zone).date();
  QJsonArray days;
  for (int i = 0; i < 7; ++i) {
    const QDate date = today.addDays(i);
    // Daily rows are found by their date, not by position, because a recording need not start on
    // the day the clock says. The result is -1 when the date has no row.
    const int row = [&] {
      for (int r = 0; r < dates.size(); ++r) {
        if (dates[r].toString() == date.toString(Qt::ISODate)) return r;
      }
      return -1;
    }();
    auto daily_value = [&](const QJsonArray& values) {
      return row < 0 ? std::nullopt : Optional(values[row]);
    };
    // For a date without hours value() gives an empty Aggregate, so each figure of that day can
    // still come from the daily row.
    const Aggregate hours = by_date.value(date);
    // Each figure falls back by itself. With a daily high of 20 and an hourly one of 21, the
    // result is 20 if the daily rows lead and 21 if not; when one is missing the other is taken,
    // and only when both are missing is it null.
    auto pick = [&](std::optional<double> d, std::optional<double> h) {
      const auto chosen = daily_first ? (d ? d : h) : (h ? h : d);
      return chosen ? QJsonValue(*chosen) : QJsonValue::Null;
    };
    const auto daily_code = daily_value(day_codes);
    // The code is widened to a double so that it can go through pick() like the figures; it is
    // turned back into an int below.
    const auto hours_code =
        hours.code ? std::optional<double>(*hours.code) : std::nullopt;
    const QJsonValue code = pick(daily_code, hours_code);
    QJsonObject day;
    day["date"] = date.toString(Qt::ISODate);
    day["sky"] = code.isNull() ? QJsonValue::Null
                               : CodeText(static_cast<int>(code.toDouble()));
    day["high_c"] =
        pick(daily_value(daily["temperature_2m_max"].toArray()), hours.high);
    day["low_c"] =
        pick(daily_value(daily["temperature_2m_min"].toArray()), hours.low);
    day["precip_chance"] =
        pick(daily_value(daily["precipitation_probability_max"].toArray()),
             hours.precip);
    // The wind comes from the hours alone, so a day without hourly wind has a null here.
    day["wind_kmh"] = pick(std::nullopt, hours.wind);
    days.append(day);
  }
  // Days past the last one with a forecast are left out.
  while (!days.isEmpty()) {
    // Days are taken off only at the end. If the sixth day had nothing but the seventh had a high,
    // both would stay, and the sixth would hold nulls.
    const QJsonObject last = days.last().toObject();
    if (!last["sky"].isNull() || !last["high_c"].isNull() ||
        !last["low_c"].isNull() || !last["precip_chance"].isNull() ||
        !last["wind_kmh"].isNull()) {
      break;
    }
    days.removeLast();
  }
  out.days = days;
  return out;
}

// A null must be met by a null: zero, text or a missing key does not pass. The small tolerance is
// for the rounding of converted units.
bool SameNumber(const QJsonValue& got, const QJsonValue& expected) {
  if (expected.isNull()) return got.isNull();
  return got.isDouble() &&
         std::fabs(got.toDouble() - expected.toDouble()) < 1e-9;
}

}  // namespace

// All the tests share one server and one request log, while each makes its own sandbox, so
// settings, cache and work files do not carry over. Answer() drops the requests logged so far,
// which lets a test count just the calls of its own run.
class DaysBridgeRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void weatherServiceWeek();
  void openMeteoAnswers_data();
  void openMeteoAnswers();
  void bothFormsGiveOneFile();
  void aKnownPlaceCostsTwoCalls();
  void fallsBackToOpenMeteo_data();
  void fallsBackToOpenMeteo();
  void failures_data();
  void failures();
  void theLogLine();
  void theDeadlineHolds();

 private:
  QString Base() const { return server_.BaseUrl(); }
  // The request file and the settings: the bases at the recorded answers,
  // `sources` overriding some ("NwsApi=$SITE/..."), the clock.
  bool Prepare(const CompanionSandbox& box, const QByteArray& path,
               const QByteArray& clock, const QStringList& sources = {},
               const QByteArray& extra = {},
               const QByteArray& remote = "days.json");
  CompanionRun Answer(const CompanionSandbox& box, const QByteArray& path,
                      const QByteArray& clock, const QStringList& sources = {},
                      const QByteArray& extra = {},
                      const QByteArray& remote = "days.json");
  // The cache entry the conditions answer leaves for Washington's point.
  static bool KnowWashington(const CompanionSandbox& box);
  // Text that is not JSON gives an empty object, so the fields then compare as empty instead of
  // stopping the test program.
  static QJsonObject DaysFile(const CompanionSandbox& box) {
    return QJsonDocument::fromJson(
               CompanionSandbox::ReadBytes(box.Work() + "/days.json"))
        .object();
  }
  // Each call gives the requests since the call before it and moves the mark. A test must
  // therefore keep the list if it looks at it twice.
  QStringList NewRequests() { return requests_.New(); }
  void CheckSunTimes(const QJsonArray& days, double latitude, double longitude,
                     const QTimeZone& zone);

  // The order of these members matters. The path in requests_ is built from served_, which must
  // exist by then, and since members are destroyed in reverse, the directory with the log goes
  // last.
  QTemporaryDir served_;
  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  ServedRequests requests_{served_.filePath("requests.log")};
};

// QtTest runs this first and skips the other tests if it fails, so a missing program or a server
// that does not start is reported once and not by each test.
void DaysBridgeRunTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  FixtureServerProcess::Options options;
  options.root = QStringLiteral(ZEPHLOW_DAYS_BRIDGE_FIXTURES "/site");
  options.log_file = requests_.Path();
  // Makes the log add the Accept header to each line, which the tests read to see which format was
  // asked for.
  options.log_headers = {"Accept"};
  QString error;
  QVERIFY2(server_.Start(options, &error), qPrintable(error));
}

bool DaysBridgeRunTest::Prepare(const CompanionSandbox& box,
                                const QByteArray& path, const QByteArray& clock,
                                const QStringList& sources,
                                const QByteArray& extra,
                                const QByteArray& remote) {
  // Both sources point at the local server unless a row says otherwise, so no test depends on the
  // real services.
  QMap<QString, QString> bases = {{"NwsApi", Base() + "/nws"},
                                  {"OpenMeteoApi", Base() + "/open-meteo"}};
  for (const QString& line : sources) {
    // Only the first equals sign separates the name from the value.
    // "NwsApi=$SITE/_fixture/status/503" sets NwsApi to the server's base followed by
    // "/_fixture/status/503"; the tables can thus be written without knowing the base.
    const int equals = line.indexOf('=');
    bases[line.left(equals)] = line.mid(equals + 1).replace("$SITE", Base());
  }
  // The status starts as "N", so a letter found after the run was written by the run itself.
  QByteArray ini = "[Setting]\r\nDownload=N\r\n[Sources]\r\n";
  for (auto it = bases.begin(); it != bases.end(); ++it) {
    ini += (it.key() + "=" + it.value()).toLatin1() + "\r\n";
  }
  // The Companion section comes last because `extra` is appended straight to it; a line such as
  // "TimeLimitSeconds=2" would land in another section if one followed.
  ini += "[Companion]\r\nBridgeClock=" + clock + "\r\n" + extra;
  // The request file has four lines: the host, the path, the remote name and the name of the file
  // to write.
  return box.WriteIni(ini) &&
         box.WriteWork("urlg.dat", "days.bridge.invalid\r\n" + path + "\r\n" +
                                       remote + "\r\ndays.json\r\n");
}

CompanionRun DaysBridgeRunTest::Answer(const CompanionSandbox& box,
                                       const QByteArray& path,
                                       const QByteArray& clock,
                                       const QStringList& sources,
                                       const QByteArray& extra,
                                       const QByteArray& remote) {
  if (!Prepare(box, path, clock, sources, extra, remote)) {
    // qFail() records the failure but does not leave the calling test, so an empty run is returned
    // and the test goes on to its own checks.
    QTest::qFail("the request cannot be written", __FILE__, __LINE__);
    return {};
  }
  // Drops what earlier runs asked for, so that the next NewRequests() shows this run only.
  NewRequests();
  return box.Run(kCompanion, {}, box.Environment(), 30000);
}

// The fetch time 1672590000 is 16:20:00 UTC on 1 January 2023, 53 minutes before kWashingtonClock.
// If that clock is moved, this time has to move with it, or the entry would have another age or
// lie in the future.
bool DaysBridgeRunTest::KnowWashington(const CompanionSandbox& box) {
  return QDir().mkpath(box.Root() + "/cache/zephlow/bridge/points") &&
         CompanionSandbox::WriteBytes(
             box.Root() + kWashingtonCache,
             "{\"fetched\": 1672590000, \"covered\": true, "
             "\"timeZone\": \"America/New_York\", \"gridId\": \"LWX\", "
             "\"gridX\": 97, \"gridY\": 71, \"stations\": [\"KDCA\"]}");
}

// Each day's sunrise and sunset: the almanac's day by day (itself held
// against the USNO's tables), on the day's clock at noon, within a minute.
void DaysBridgeRunTest::CheckSunTimes(const QJsonArray& days, double latitude,
                                      double longitude, const QTimeZone& zone) {
  // A failed check in here leaves this helper only; the failure is recorded and the calling test
  // goes on.
  for (const QJsonValue& value : days) {
    const QJsonObject day = value.toObject();
    const QDate date = QDate::fromString(day["date"].toString(), Qt::ISODate);
    // Noon settles which offset counts on the day of a switch. In Lyon 29 October 2023 begins at
    // +02:00 and is at +01:00 by noon, so both sun times of that day are expected with +01:00.
    const int offset = zone.offsetFromUtc(QDateTime(date, QTime(12, 0), zone));
    // The almanac takes the offset in hours, and the division must not be a whole-number one:
    // -12600 seconds are -3.5 hours, which would otherwise become -3.
    const auto events = zephlow::companion::almanac::ComputeDayEvents(
        latitude, longitude, date.year(), date.month(), date.day(),
        offset / 3600.0);
    const QList<QPair<const char*, std::optional<int>>> sun = {
        {"sunrise", events.sunrise}, {"sunset", events.sunset}};
    for (const auto& [key, minutes] : sun) {
      // The almanac has no value for a day on which the sun does not rise or set, so the places
      // tested must lie where it does both.
      QVERIFY(minutes.has_value());
      const QDateTime got = Moment(day[key].toString());
      QCOMPARE(got.date(), date);
      QCOMPARE(got.offsetFromUtc(), offset);
      // Date and offset are already known to be equal, so comparing the minutes since midnight is
      // enough.
      const int got_minutes = got.time().hour() * 60 + got.time().minute();
      QVERIFY2(std::abs(got_minutes - *minutes) <= 1,
               qPrintable(day[key].toString()));
    }
  }
}

// Washington's week and hours from the weather service, as recorded: the
// file's every figure against the test's own reading of the two answers.
void DaysBridgeRunTest::weatherServiceWeek() {
  CompanionSandbox box;
  const CompanionRun run = Answer(box, kWashington, kWashingtonClock);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(StatusOf(box.Ini()), QByteArray("Y"));
  // The request file must be gone and nothing else left behind, so the work directory holds the
  // answer alone.
  QCOMPARE(box.WorkEntries(), QStringList{"days.json"});
  const QStringList lines = requests_.Lines();
  // Lines() holds the log from its start, with the requests of earlier tests, so only the last
  // three belong to this run.
  for (const QString& line : lines.mid(lines.size() - 3)) {
    QVERIFY2(line.endsWith(" | Accept: application/geo+json"),
             qPrintable(line));
  }
  // The point has to come first: its answer names the office and the grid square that the two
  // forecast addresses are made of.
  QCOMPARE(
      NewRequests(),
      (QStringList{"GET /nws/points/38.8951,-77.0364",
                   "GET /nws/gridpoints/LWX/97,71/forecast?units=us",
                   "GET /nws/gridpoints/LWX/97,71/forecast/hourly?units=us"}));

  const QJsonObject file = DaysFile(box);
  QCOMPARE(file["version"].toInt(), 1);
  QCOMPARE(file["place"].toString(),
           QString("Washington, District of Columbia"));
  QCOMPARE(file["source"].toString(), QString("nws"));
  QCOMPARE(file["issued"].toString(), QString("2023-01-01T11:46:57-05:00"));
  QCOMPARE(file["time_zone"].toString(), QString("America/New_York"));
  QCOMPARE(file["utc_offset_seconds"].toInt(), -18000);

  const QJsonObject forecast =
      QJsonDocument::fromJson(
          DaysFixtureBytes("site/nws/gridpoints/LWX/97,71/forecast?units=us"))
          .object();
  // The expected figures are worked out from the recorded answer again, apart from the bridge's
  // own reading. Only the sky words below are written out by hand.
  const QList<ExpectedDay> expected =
      ExpectedNwsDays(PeriodsOf(forecast), "2023-01-01", 7);
  const QStringList skies = {
      "Mostly Clear", "Partly Cloudy", "Light Rain",  "Thunderstorms and Rain",
      "Mostly Clear", "Partly Cloudy", "Mostly Clear"};
  const QJsonArray days = file["days"].toArray();
  QCOMPARE(days.size(), expected.size());
  for (int i = 0; i < days.size(); ++i) {
    const QJsonObject day = days[i].toObject();
    const ExpectedDay& e = expected[i];
    QCOMPARE(day["date"].toString(), e.date);
    QCOMPARE(day["sky"].toString(), skies[i]);
    QVERIFY(Near(Optional(day["high_c"]), e.high_c));
    QVERIFY(Near(Optional(day["low_c"]), e.low_c));
    QVERIFY(day["precip_chance"].isNull());  // none given at all
    QVERIFY(Near(Optional(day["wind_kmh"]), e.wind_kmh));
    QCOMPARE(day["wind_direction"].toString(), e.direction);
  }
  // The almanac's, and by hand from the USNO's table for 1 January 2023.
  CheckSunTimes(days, 38.8951, -77.0364, QTimeZone("America/New_York"));
  QCOMPARE(days[0]["sunrise"].toString(), QString("2023-01-01T07:27:00-05:00"));
  QCOMPARE(days[0]["sunset"].toString(), QString("2023-01-01T16:57:00-05:00"));

  const QJsonArray periods = PeriodsOf(
      QJsonDocument::fromJson(
          DaysFixtureBytes(
              "site/nws/gridpoints/LWX/97,71/forecast/hourly?units=us"))
          .object());
  const QJsonArray hours = file["hours"].toArray();
  QCOMPARE(hours.size(), periods.size() - 1);  // 11:00 has gone
  // Day and night wording lead to one text, so "Sunny" and "Clear" both become "Clear", and
  // "Partly Sunny" means the same as "Partly Cloudy".
  const QHash<QString, QString> words = {{"Sunny", "Clear"},
                                         {"Mostly Sunny", "Mostly Clear"},
                                         {"Partly Sunny", "Partly Cloudy"},
                                         {"Partly Cloudy", "Partly Cloudy"},
                                         {"Mostly Cloudy", "Mostly Cloudy"},
                                         {"Mostly Clear", "Mostly Clear"},
                                         {"Cloudy", "Cloudy"},
                                         {"Clear", "Clear"}};
  for (int i = 0; i < hours.size(); ++i) {
    const QJsonObject hour = hours[i].toObject();
    // The file starts one period later than the answer, so entry i of the file belongs to period i
    // + 1.
    const QJsonObject p = periods[i + 1].toObject();
    QCOMPARE(hour["time"].toString(), p["startTime"].toString());
    QVERIFY(Near(Optional(hour["temperature_c"]),
                 CelsiusOfFahrenheit(p["temperature"].toDouble())));
    QVERIFY(hour["precip_chance"].isNull());
    // The wind is given as text and can be a range. Its upper end counts: "5 to 10 mph" is taken
    // as 10, about 16.1 km/h.
    QVERIFY(Near(Optional(hour["wind_kmh"]),
                 *LargestNumber(p["windSpeed"].toString()) * kKmhPerMph));
    QCOMPARE(hour["wind_direction"].toString(), p["windDirection"].toString());
    const QString short_forecast = p["shortForecast"].toString();
    // For a phrase outside the table the exact words are not fixed here, but the hour must not be
    // left without a sky.
    if (words.contains(short_forecast)) {
      QCOMPARE(hour["sky"].toString(), words.value(short_forecast));
    } else {
      QVERIFY2(!hour["sky"].toString().isEmpty(), qPrintable(short_forecast));
    }
  }
}

void DaysBridgeRunTest::openMeteoAnswers_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("clock");
  QTest::addColumn<QString>("answer");  // under site/open-meteo/
  QTest::addColumn<QString>("place");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<int>("days");
  QTest::addColumn<int>("hours");
  // The query is part of the recording's file name as well as of the request, so the coordinates
  // are kept as text; 2.45 written as 2.4500 would find no file.
  const QString om = "v1/forecast?latitude=%1&longitude=%2&forecast_days=7";
  QTest::newRow("old names, the place's clock")
      << QByteArray("/global/stations/07150.html/")
      << QByteArray("2023-04-25T10:00:00Z") << om.arg("48.9667", "2.45")
      << "Paris, France"
      << "Europe/Paris" << 48.9667 << 2.45 << 7 << 0;
  // Seven days have 168 hours. At 10:47 ten of them have ended, which leaves 158.
  QTest::newRow("GMT for a place on GMT: the daily codes")
      << QByteArray("/global/stations/03772.html")
      << QByteArray("2023-11-13T10:47:45Z") << om.arg("51.4833", "-0.45")
      << "London, United Kingdom"
      << "Europe/London" << 51.4833 << -0.45 << 7 << 158;
  // 13:15 GMT is 07:15 in Banff. Thirteen of the 168 hours have ended, which leaves 155. A GMT day
  // starts there at 18:00 the evening before, so the daily rows would mix two of the place's days.
  QTest::newRow("GMT for a place six hours behind: the place's hours")
      << QByteArray("/global/stations/71122.html/")
      << QByteArray("2025-05-09T13:15:00Z") << om.arg("51.1934", "-115.5522")
      << "Banff, Canada"
      << "America/Edmonton" << 51.1934 << -115.5522 << 7 << 155;
  // 10:00 GMT is still 12:00 in Lyon, so twelve hours have ended and 156 are left. The clocks go
  // back on 29 October, inside the week, and the later hours must then be written with +01:00
  // although the answer has a single offset.
  QTest::newRow("one offset across the October switch")
      << QByteArray("/global/stations/07480.html/")
      << QByteArray("2023-10-25T10:00:00Z") << om.arg("45.7167", "4.95")
      << "Lyon, France"
      << "Europe/Paris" << 45.7167 << 4.95 << 7 << 156;
  // In winter this place is three and a half hours behind GMT, so an offset rounded to whole hours
  // would show in the issue time and the sun times.
  QTest::newRow("a half-hour zone, daily values only")
      << QByteArray("/global/stations/71406.html/")
      << QByteArray("2022-12-29T15:00:00Z") << om.arg("51.0167", "-57.1")
      << "Bogus Canadian, Canada"
      << "America/St_Johns" << 51.0167 << -57.1 << 7 << 0;
}

void DaysBridgeRunTest::openMeteoAnswers() {
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, clock);
  QFETCH(QString, answer);
  QFETCH(QString, place);
  QFETCH(QString, zone);
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(int, days);
  QFETCH(int, hours);
  CompanionSandbox box;
  const CompanionRun run = Answer(box, path, clock);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(StatusOf(box.Ini()), QByteArray("Y"));
  QVERIFY(requests_.Lines().last().endsWith(" | Accept: application/json"));
  const QStringList asked = NewRequests();
  // Abroad there is no points request, so the one call to Open-Meteo is all that may be made.
  QCOMPARE(asked.size(), 1);
  QVERIFY2(asked[0].startsWith("GET /open-meteo/" + answer + "&daily=") &&
               asked[0].endsWith("&timezone=auto"),
           qPrintable(asked[0]));

  const QTimeZone place_zone(zone.toLatin1());
  const QDateTime now = Moment(QString::fromLatin1(clock));
  const QJsonObject file = DaysFile(box);
  QCOMPARE(file["place"].toString(), place);
  QCOMPARE(file["source"].toString(), QString("open-meteo"));
  QCOMPARE(file["time_zone"].toString(), zone);
  // The issue time is the clock of the run, written at the place: 15:00 GMT in the half-hour zone
  // is 11:30 with -03:30.
  QCOMPARE(file["issued"].toString(),
           now.toTimeZone(place_zone).toString(Qt::ISODate));
  QCOMPARE(file["utc_offset_seconds"].toInt(), place_zone.offsetFromUtc(now));

  const ExpectedOpenMeteo expected = ExpectOpenMeteo(
      QJsonDocument::fromJson(DaysFixtureBytes("site/open-meteo/" + answer))
          .object(),
      place_zone, now);
  const QJsonArray got_days = file["days"].toArray();
  // Both the file and the test's own reading are held against the number in the table. This keeps
  // the loop inside both lists, and a day that both lost would still be noticed.
  QCOMPARE(got_days.size(), days);
  QCOMPARE(expected.days.size(), days);
  for (int i = 0; i < days; ++i) {
    const QJsonObject got = got_days[i].toObject();
    const QJsonObject want = expected.days[i].toObject();
    const QString where = want["date"].toString();
    QCOMPARE(got["date"].toString(), where);
    // The values are compared as JSON, so a null sky is matched by a null only and not by an empty
    // string.
    QCOMPARE(got["sky"], want["sky"]);
    for (const char* key : {"high_c", "low_c", "precip_chance", "wind_kmh"}) {
      QVERIFY2(SameNumber(got[key], want[key]),
               qPrintable(where + " " + key + " " +
                          QString::number(got[key].toDouble())));
    }
    QVERIFY(got["wind_direction"].isNull());  // none of them gives one
  }
  CheckSunTimes(got_days, latitude, longitude, place_zone);

  const QJsonArray got_hours = file["hours"].toArray();
  QCOMPARE(got_hours.size(), hours);
  QCOMPARE(expected.hours.size(), hours);
  for (int i = 0; i < hours; ++i) {
    const QJsonObject got = got_hours[i].toObject();
    const QJsonObject want = expected.hours[i].toObject();
    // Compared as text, so the offset must be right as well as the moment. This is what catches
    // hours after a clock change that keep the old offset.
    QCOMPARE(got["time"].toString(), want["time"].toString());
    QCOMPARE(got["sky"], want["sky"]);
    for (const char* key : {"temperature_c", "precip_chance", "wind_kmh"}) {
      QVERIFY2(SameNumber(got[key], want[key]),
               qPrintable(want["time"].toString() + " " + key));
    }
  }
}

// Figures read: the quantitative form (degC, km/h, a wind's min and max)
// makes the file that the strings make.
void DaysBridgeRunTest::bothFormsGiveOneFile() {
  CompanionSandbox strings;
  QCOMPARE(Answer(strings, kWashington, kWashingtonClock).exit_code, 0);
  CompanionSandbox values;
  // This request leads to another grid square, whose recording has the quantitative form. Place
  // and coordinates differ between the two files, so only the days and hours are compared.
  QCOMPARE(Answer(values, "/cgi-bin/findweather/getForecast?query=20500",
                  kWashingtonClock)
               .exit_code,
           0);
  // The first call is for the point, so the second one shows which grid square was used.
  QVERIFY(NewRequests()[1].startsWith(
      "GET /nws/gridpoints/LWX/96,70/forecast?units=us"));
  const QJsonObject a = DaysFile(strings);
  const QJsonObject b = DaysFile(values);
  QCOMPARE(b["source"].toString(), QString("nws"));
  for (const char* list : {"days", "hours"}) {
    const QJsonArray x = a[list].toArray();
    const QJsonArray y = b[list].toArray();
    QCOMPARE(x.size(), y.size());
    QVERIFY(!x.isEmpty());
    for (int i = 0; i < x.size(); ++i) {
      const QJsonObject p = x[i].toObject();
      const QJsonObject q = y[i].toObject();
      QCOMPARE(p.keys(), q.keys());
      for (const QString& key : p.keys()) {
        // Numbers may differ by rounding, as one form starts from Fahrenheit and miles and the
        // other from metric units. The rest must be identical, sun times included, so the two
        // places must lie close enough to share the minute of sunrise and sunset.
        if (p[key].isDouble()) {
          QVERIFY2(SameNumber(q[key], p[key]), qPrintable(key));
        } else {
          QCOMPARE(q[key], p[key]);
        }
      }
    }
  }
}

// A place whose point is known asks for the two forecasts only; abroad, one
// call; a point the weather service does not cover goes to Open-Meteo at
// once. The point cache is the conditions answer's: it is left as it was.
void DaysBridgeRunTest::aKnownPlaceCostsTwoCalls() {
  CompanionSandbox box;
  QVERIFY(KnowWashington(box));
  // Read before the run, so that the comparison afterwards shows any rewriting of the entry, even
  // one that keeps its meaning.
  const QByteArray cache_before =
      CompanionSandbox::ReadBytes(box.Root() + kWashingtonCache);
  QCOMPARE(Answer(box, kWashington, kWashingtonClock).exit_code, 0);
  const QStringList asked = NewRequests();
  QCOMPARE(asked.size(), 2);
  QVERIFY(asked[0].startsWith("GET /nws/gridpoints/LWX/97,71/forecast?"));
  QVERIFY(
      asked[1].startsWith("GET /nws/gridpoints/LWX/97,71/forecast/hourly?"));
  QCOMPARE(CompanionSandbox::ReadBytes(box.Root() + kWashingtonCache),
           cache_before);
  QCOMPARE(DaysFile(box)["source"].toString(), QString("nws"));

  // An entry that is not covered has no grid, so the weather service cannot be asked and the one
  // call goes to Open-Meteo. The same sandbox is used again, and the source in the file shows that
  // the earlier answer was replaced.
  QVERIFY(CompanionSandbox::WriteBytes(
      box.Root() + kWashingtonCache,
      "{\"fetched\": 1672590000, \"covered\": false}"));
  QCOMPARE(Answer(box, kWashington, kWashingtonClock).exit_code, 0);
  const QStringList uncovered = NewRequests();
  QCOMPARE(uncovered.size(), 1);
  QVERIFY(uncovered[0].startsWith("GET /open-meteo/"));
  QCOMPARE(DaysFile(box)["source"].toString(), QString("open-meteo"));

  QCOMPARE(Answer(box, "/global/stations/07150.html/", "2023-04-25T10:00:00Z")
               .exit_code,
           0);
  QCOMPARE(NewRequests().size(), 1);
}

void DaysBridgeRunTest::fallsBackToOpenMeteo_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<bool>("known");
  QTest::addColumn<QStringList>("asked");  // the first words of each call
  QTest::addColumn<QString>("note");       // in the log line
  const QString om = "GET /open-meteo/v1/forecast?latitude=%1";
  // The point is known in these rows, so the forecast is the first call. When it fails, the hourly
  // one is not made and the next call is to Open-Meteo.
  for (const int status : {500, 503, 404}) {
    QTest::newRow(qPrintable(QString("the forecast answers %1").arg(status)))
        << kWashington
        << QStringList{QString("NwsApi=$SITE/_fixture/status/%1").arg(status)}
        << true
        << QStringList{QString("GET /_fixture/status/%1/gridpoints/LWX/97,71/"
                               "forecast?units=us")
                           .arg(status),
                       om.arg("38.8951")}
        << "from open-meteo;";
  }
  QTest::newRow("the point answers 503")
      << kWashington << QStringList{"NwsApi=$SITE/_fixture/status/503"} << false
      << QStringList{"GET /_fixture/status/503/points/38.8951,-77.0364",
                     om.arg("38.8951")}
      << "from open-meteo;";
  // The week's forecast arrives but the hourly one does not, and the whole answer then comes from
  // Open-Meteo, not half from each. The note names the call that failed; in the rows above the
  // semicolon right after the source shows that no such note was written.
  QTest::newRow("the hourly grid has expired (a problem answer)")
      << QByteArray("/cgi-bin/findweather/getForecast?query=20001")
      << QStringList{} << false
      << QStringList{"GET /nws/points/38.9122,-77.0177",
                     "GET /nws/gridpoints/LWX/97,72/forecast?units=us",
                     "GET /nws/gridpoints/LWX/97,72/forecast/hourly?units=us",
                     om.arg("38.9122")}
      << "from open-meteo (nws hourly: ForecastGridExpired);";
}

void DaysBridgeRunTest::fallsBackToOpenMeteo() {
  QFETCH(QByteArray, path);
  QFETCH(QStringList, sources);
  QFETCH(bool, known);
  QFETCH(QStringList, asked);
  QFETCH(QString, note);
  CompanionSandbox box;
  if (known) QVERIFY(KnowWashington(box));
  const CompanionRun run = Answer(box, path, kWashingtonClock, sources);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(StatusOf(box.Ini()), QByteArray("Y"));
  const QStringList requests = NewRequests();
  QCOMPARE(requests.size(), asked.size());
  for (int i = 0; i < asked.size(); ++i) {
    // Only the start of each request is compared, since the rest of the Open-Meteo query is the
    // same long list of columns.
    QVERIFY2(requests[i].startsWith(asked[i]), qPrintable(requests[i]));
  }
  // Darwin's days stand for Washington's here: 1 to 7 January 2023, on
  // Washington's clock, with its own sun.
  const QJsonObject file = DaysFile(box);
  QCOMPARE(file["source"].toString(), QString("open-meteo"));
  QCOMPARE(file["time_zone"].toString(), QString("America/New_York"));
  const QJsonArray days = file["days"].toArray();
  QCOMPARE(days.size(), 7);
  QCOMPARE(days[0]["date"].toString(), QString("2023-01-01"));
  QCOMPARE(days[0]["high_c"].toDouble(), 29.1);
  QCOMPARE(days[6]["high_c"].toDouble(), 31.4);
  QCOMPARE(days[0]["sunrise"].toString(), QString("2023-01-01T07:27:00-05:00"));
  // This recording has no hours, so the list must be empty; hours from the weather service may not
  // slip in beside Open-Meteo's days.
  QVERIFY(file["hours"].toArray().isEmpty());
  QVERIFY2(CompanionSandbox::ReadBytes(box.LogPath()).contains(note.toUtf8()),
           CompanionSandbox::ReadBytes(box.LogPath()).constData());
}

void DaysBridgeRunTest::failures_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("clock");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<bool>("known");
  QTest::addColumn<QByteArray>("remote");
  // "C" stands for not being online: the first source asked could not be resolved. Once a server
  // has answered, or a connection was refused, the failure is an "X".
  QTest::addColumn<QByteArray>("letter");
  QTest::addColumn<QString>("why");  // in the log line
  QTest::addColumn<int>("calls");    // that reached the server

  const QByteArray paris = "/global/stations/07150.html/";
  const QByteArray paris_clock = "2023-04-25T10:00:00Z";
  const QByteArray dc_clock = kWashingtonClock;
  const QString offline = QString("NwsApi=") + kUnresolvable;
  const QString offline_om = QString("OpenMeteoApi=") + kUnresolvable;
  // Both sources are out of reach, and the reason names the first one asked. At a known place that
  // is the forecast; in the next row, without a cache entry, it is the point.
  QTest::newRow("not online, at a known place")
      << kWashington << dc_clock << QStringList{offline, offline_om} << true
      << QByteArray("days.json") << QByteArray("C")
      << "nws forecast: Could not resolve host" << 0;
  QTest::newRow("not online, a place asked for the first time")
      << kWashington << dc_clock << QStringList{offline, offline_om} << false
      << QByteArray("days.json") << QByteArray("C")
      << "nws points: Could not resolve host" << 0;
  QTest::newRow("not online, abroad")
      << paris << paris_clock << QStringList{offline_om} << false
      << QByteArray("days.json") << QByteArray("C")
      << "open-meteo: Could not resolve host" << 0;
  QTest::newRow("Open-Meteo answers 400 (its error answer)")
      << paris << paris_clock
      << QStringList{"OpenMeteoApi=$SITE/_fixture/status/400"} << false
      << QByteArray("days.json") << QByteArray("X")
      << "open-meteo: HTTP status 400" << 1;
  QTest::newRow("Open-Meteo answers an empty body")
      << paris << paris_clock
      << QStringList{"OpenMeteoApi=$SITE/_fixture/empty"} << false
      << QByteArray("days.json") << QByteArray("X")
      << "open-meteo: not a forecast answer" << 1;
  // The clock is a year past the recording, so all of its days are over although the answer itself
  // is sound.
  QTest::newRow("Open-Meteo has nothing from today on")
      << paris << QByteArray("2024-04-25T10:00:00Z") << QStringList{} << false
      << QByteArray("days.json") << QByteArray("X")
      << "open-meteo: nothing from today on" << 1;
  QTest::newRow("Open-Meteo fails after the weather service had none")
      << kWashington << dc_clock
      << QStringList{"NwsApi=$SITE/_fixture/status/503",
                     "OpenMeteoApi=$SITE/_fixture/status/503"}
      << true << QByteArray("days.json") << QByteArray("X")
      << "open-meteo: HTTP status 503" << 2;
  // The name of the second source does not resolve, but the first has answered with 503, so the
  // machine is online and the letter is "X".
  QTest::newRow("Open-Meteo unreachable after the weather service answered")
      << kWashington << dc_clock
      << QStringList{"NwsApi=$SITE/_fixture/status/503", offline_om} << true
      << QByteArray("days.json") << QByteArray("X")
      << "open-meteo: Could not resolve host" << 1;
  // Here and with the 429 below there is one call and no second source: not every failure of the
  // weather service leads to Open-Meteo, as a 500, 503 or 404 does.
  QTest::newRow("the forecast is not a forecast")
      << kWashington << dc_clock << QStringList{"NwsApi=$SITE/_fixture/empty"}
      << true << QByteArray("days.json") << QByteArray("X")
      << "nws forecast: not a forecast answer" << 1;
  QTest::newRow("the weather service answers 429")
      << kWashington << dc_clock
      << QStringList{"NwsApi=$SITE/_fixture/status/429"} << true
      << QByteArray("days.json") << QByteArray("X")
      << "nws forecast: HTTP status 429" << 1;
  // Nothing listens on the port, so no request is logged. The name needs no lookup, and the letter
  // is "X" and not "C".
  QTest::newRow("a refused connection")
      << kWashington << dc_clock
      << QStringList{QString("NwsApi=http://127.0.0.1:%1").arg(ClosedPort())}
      << true << QByteArray("days.json") << QByteArray("X")
      << "nws forecast: " << 0;
  QTest::newRow("an unknown city")
      << QByteArray("/US/IL/Gotham.html/") << dc_clock << QStringList{} << false
      << QByteArray("days.json") << QByteArray("X")
      << "unknown place; no source asked" << 0;
  // The remote name is what differs here: it is not days.json, so the request is turned down
  // before any source is asked.
  QTest::newRow("not a days request")
      << QByteArray("/US/DC/") << dc_clock << QStringList{} << false
      << QByteArray("Washington.html") << QByteArray("X")
      << "not a days request" << 0;
}

void DaysBridgeRunTest::failures() {
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, clock);
  QFETCH(QStringList, sources);
  QFETCH(bool, known);
  QFETCH(QByteArray, remote);
  QFETCH(QByteArray, letter);
  QFETCH(QString, why);
  QFETCH(int, calls);
  CompanionSandbox box;
  if (known) QVERIFY(KnowWashington(box));
  // The days of the last refresh stay as they were.
  QVERIFY(box.WriteWork("days.json", "the days of the last refresh"));
  const CompanionRun run = Answer(box, path, clock, sources, {}, remote);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(StatusOf(box.Ini()), letter);
  // The request file is removed after a failure too, and the earlier answer is the only file left.
  QCOMPARE(box.WorkEntries(), QStringList{"days.json"});
  QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/days.json"),
           QByteArray("the days of the last refresh"));
  QCOMPARE(NewRequests().size(), calls);
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  // The letter is looked for between a colon and an opening bracket, as in ": X (", so that the
  // same letter elsewhere in the line does not count.
  QVERIFY2(log.contains(": " + letter + " (") && log.contains(why.toUtf8()),
           log.constData());
}

void DaysBridgeRunTest::theLogLine() {
  CompanionSandbox box;
  QVERIFY(KnowWashington(box));
  QCOMPARE(Answer(box, kWashington, kWashingtonClock).exit_code, 0);
  NewRequests();
  const QStringList log =
      QString::fromUtf8(CompanionSandbox::ReadBytes(box.LogPath()))
          .split('\n', Qt::SkipEmptyParts);
  // One run writes one line, with both calls to the weather service in it.
  QCOMPARE(log.size(), 1);
  // The expected text stops after the status 200, and the hourly call is looked for separately
  // below, so what follows each status is left open.
  QVERIFY2(log[0].contains("bridge urlg.dat days.bridge.invalid "
                           "/US/DC/Washington.html/days.json -> days.json: Y "
                           "(Washington, District of Columbia from nws; "
                           "nws forecast 200 "),
           qPrintable(log[0]));
  QVERIFY2(log[0].contains(", nws hourly 200 "), qPrintable(log[0]));
}

// A source that never answers: the answer gives up within the limit.
void DaysBridgeRunTest::theDeadlineHolds() {
  CompanionSandbox box;
  QVERIFY(KnowWashington(box));
  QElapsedTimer clock;
  // The clock starts before the request is written, so it also counts starting the program. With a
  // limit of two seconds, four leave two for everything besides the waiting.
  clock.start();
  const CompanionRun run =
      Answer(box, kWashington, kWashingtonClock,
             {"NwsApi=$SITE/_fixture/stall"}, "TimeLimitSeconds=2\r\n");
  QVERIFY(run.finished);
  QVERIFY2(clock.elapsed() < 4000,
           qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(StatusOf(box.Ini()), QByteArray("X"));
  // No earlier answer was put there, so the directory must be empty: the request is gone and no
  // half-written file remains.
  QCOMPARE(box.WorkEntries(), QStringList());
  NewRequests();
}

// Gives back the result of qExec, zero only if nothing failed.
int RunDaysBridgeRunTest(int argc, char** argv) {
  DaysBridgeRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "days_bridge_run_test.moc"
