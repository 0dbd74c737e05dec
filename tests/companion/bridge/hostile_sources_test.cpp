// The real ZFETCH1.scr against sources and caches that go wrong, on
// 127.0.0.1: numbers no weather can have, a station that fails or stalls,
// a point answer without stations, an address that climbs out of its base,
// pictures cut short, pages full of control bytes and "$$" lines, and cache
// entries that are huge, endless, FIFOs or links. Each row gets a folder of
// its own on the server ("/r<N>/nws/..."), built from the recorded answers
// with the damage the row names; every source of the row points there.
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <vector>

#include "bridge_test_support.h"
#include "companion_sandbox.h"
#include "conditions/parse_conditions.h"
#include "forecast/item_reading.h"
#include "source_fixtures.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::conditions::Field;
using zephlow::conditions::ParseConditionsBlock;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;
using zephlow::testing::ServedRequests;
using zephlow::testing::Shown;

namespace {

const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);
// Each row runs at this fixed time, 1768432200 in Unix seconds, so the age of the recorded answers
// and of the cache entries does not depend on the day the test runs.
constexpr char kClock[] = "2026-01-14T23:10:00Z";

// The fixture files are named like the request targets they answer, query included, so one string
// serves as file name here and as path on the server.
QByteArray Site(const char* relative) {
  return QByteArray::fromStdString(zephlow::testing::ReadFileBytes(
      QStringLiteral(ZEPHLOW_BRIDGE_FIXTURES "/site/") +
      QString::fromLatin1(relative)));
}
QByteArray ForecastSite(const char* relative) {
  return QByteArray::fromStdString(ForecastBridgeAnswer(relative));
}

// Every bare number member ("value": 3, "temp":6.7) of a JSON text made
// `figure`.
QByteArray EveryNumber(const QByteArray& json, const QByteArray& figure) {
  // The match starts at the quote that ends a member's name, so numbers inside quoted text and
  // bare numbers in arrays stay as they are.
  static const QRegularExpression number(
      QStringLiteral("(\"\\s*:\\s*)-?[0-9][0-9.eE+-]*"));
  // With "1e300" the replacement reads "\11e300". Qt takes a second digit into a back reference
  // only if the pattern has that many groups, so with one group this is group 1 followed by
  // "1e300". A pattern with eleven groups or more would break it.
  return QString::fromUtf8(json)
      .replace(number, QStringLiteral("\\1") + QString::fromLatin1(figure))
      .toUtf8();
}

// The value of one quantity of an NWS observation set again.
QByteArray WithQuantity(QByteArray json, const char* name,
                        const QByteArray& value) {
  // "[^}]*" keeps the match inside the quantity's own braces, so the "value" of a later quantity
  // is never taken. The old value may be a number or null, as the match runs to the next comma,
  // brace or space.
  const QRegularExpression quantity(
      QStringLiteral("(\"%1\":\\s*\\{[^}]*\"value\":\\s*)[^,}\\s]+")
          .arg(QString::fromLatin1(name)));
  return QString::fromUtf8(json)
      .replace(quantity, QStringLiteral("\\1") + QString::fromLatin1(value))
      .toUtf8();
}

// The text is taken by value, so the caller's bytes stay unchanged. A "from" that does not occur
// changes nothing and raises no error; such a row shows it only by its result.
QByteArray Replaced(QByteArray text, const QByteArray& from,
                    const QByteArray& to) {
  return text.replace(from, to);
}

const char kChicagoPoint[] = "nws/points/41.85,-87.65";
const char kChicagoStations[] = "nws/gridpoints/LOT/75,72/stations";
// The companion's request goes on with more parameters after these two, which is why the rows
// match it with a leading "*" and not as a whole.
const char kChicagoOpenMeteo[] =
    "open-meteo/v1/forecast?latitude=41.85&longitude=-87.65";

// The argument goes into the JSON as it stands. A string must bring its own quotes, while null or
// 12 come bare.
QByteArray ChicagoPoint(const QByteArray& stations) {
  return Replaced(Site(kChicagoPoint),
                  "\"https://api.weather.gov/gridpoints/LOT/75,72/stations\"",
                  stations);
}

// The order of the ids is the order in which the companion tries the stations, so the first one
// plays the nearest.
QByteArray StationList(const QStringList& ids) {
  QStringList urls;
  for (const QString& id : ids) {
    urls << "\"https://api.weather.gov/stations/" + id + "\"";
  }
  return "{\"type\": \"FeatureCollection\", \"features\": [], "
         "\"observationStations\": [" +
         urls.join(", ").toLatin1() + "]}";
}

QByteArray Observation(const char* station) {
  return "nws/stations/" + QByteArray(station) + "/observations/latest";
}

// The rows serve this one answer under made-up stations such as KAAA and KBBB, so the name in the
// request tells which place in the list was asked.
QByteArray Kmdw() { return Site("nws/stations/KMDW/observations/latest"); }
// The recorded Open-Meteo answer of Chicago (the Peoria file of the tree).
QByteArray ChicagoOpenMeteo() {
  return Site("open-meteo/v1/forecast?latitude=40.6936&longitude=-89.589");
}

// A small whole PNG (1 x 1).
QByteArray SmallPng() {
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA"
      "60e6kgAAAABJRU5ErkJggg==");
}

// The path is used both to write the file and to answer the request, so it keeps its "?" and "&"
// unescaped.
struct SiteFile {
  QByteArray path;  // below the row's folder
  QByteArray body;
};

// The rows fill this struct by position, with {} for members they leave out. A new member
// therefore belongs at the end; put in the middle, it would shift the values of the rows.
struct Case {
  // Only the pointer is kept, so the name must be a literal. A row that starts with nullptr sets
  // its name before it is added to the list.
  const char* name;
  // The host also decides how the request reaches the companion: the conditions host goes through
  // the ini file, the others through urlg.dat.
  QStringList request;  // host, path, remote file, local file
  std::vector<SiteFile> files;
  // The letter expected after "Download=" once the companion is done. With "Y" the local file must
  // be there, with any other letter the work folder must be empty.
  QByteArray letter;
  // Caption-less labels of a conditions page: temperature, humidity, wind,
  // pressure, sky, visibility (empty: not a conditions page, or no file).
  QStringList shown;
  // The request targets, the row's folder left out; a leading "*" matches
  // any rest.
  QStringList asked;
  // A row that sets this is also held to a time: the whole run must end in under 8 seconds.
  QByteArray extra_ini;  // more [Companion] lines
  // Runs before the companion (the cache), with the sandbox's root.
  std::function<bool(const QString& root)> prepare;
  // Runs after; the stored file's bytes (empty when none).
  std::function<void(const QString& root, const QByteArray& stored)> check;
  // A source base other than the row's folder: "NwsApi=<folder>/deep/nws".
  QString nws_below;
};

// Names under .invalid are reserved and never resolve, so a request that slipped past the bridge
// could not reach a real host.
const QStringList kChicago = {"conditions.bridge.invalid", "/US/IL/",
                              "Chicago.html", "Answer.dat"};
// Each of these six values differs from its counterpart in kOpenMeteoShown, so the page alone
// tells which source it came from.
const QStringList kKmdwShown = {"25 F (-4 C)",   "72%",        "WNW at 15 mph",
                                "30.10 in",      "Light Snow", "2.5 miles"};
const QStringList kOpenMeteoShown = {"18 F (-8 C)", "64%",      "NW at 14 mph",
                                     "n/a",         "Overcast", "n/a"};
// This is the whole list of calls in order. As Open-Meteo is not in it, a row using it also proves
// that the fallback was left alone.
const QStringList kChicagoTwoStations = {
    "/nws/points/41.85,-87.65", "/nws/gridpoints/LOT/75,72/stations",
    "/nws/stations/KAAA/observations/latest",
    "/nws/stations/KBBB/observations/latest"};

// The point comes first and the station list second, and several rows replace files[0] or files[1]
// by that position. Keep the order when adding files.
std::vector<SiteFile> ChicagoWith(const QByteArray& first,
                                  const QByteArray& second) {
  std::vector<SiteFile> files = {
      {kChicagoPoint, Site(kChicagoPoint)},
      {kChicagoStations, StationList({"KAAA", "KBBB"})},
      {kChicagoOpenMeteo, ChicagoOpenMeteo()}};
  // An empty answer means that no file is written for the station, so the server answers 404
  // unless the row adds a failure of its own.
  if (!first.isEmpty()) files.push_back({Observation("KAAA"), first});
  if (!second.isEmpty()) files.push_back({Observation("KBBB"), second});
  return files;
}

// A station that fails on purpose (fixture_server.py's ".answer" files).
SiteFile Failing(const char* station, const QByteArray& how) {
  // The ".answer" file may stand beside a normal file of the same path. The rows that fail the
  // points call keep the recorded answer in place and count on ".answer" to win.
  return {Observation(station) + ".answer", how};
}

bool MakeFolder(const QString& path) { return QDir().mkpath(path); }

// Missing folders are made first, since a new sandbox need not have them. The bytes are written as
// they are, so a row can store an entry that the companion itself would not write.
bool WriteCache(const QString& root, const QString& relative,
                const QByteArray& bytes) {
  const QString path = root + "/cache/zephlow/bridge/" + relative;
  return MakeFolder(QFileInfo(path).path()) &&
         CompanionSandbox::WriteBytes(path, bytes);
}

// The zones entry of Hawaii as the companion writes it, fetched a day
// before the clock.
QByteArray HawaiiZonesEntry(int padding) {
  // The time is the test clock less one day: 1768432200 - 86400 = 1768345800. The padding is blank
  // space after the JSON value, which JSON allows, so it changes the size of the entry and nothing
  // else.
  return "{\"fetched\": 1768345800, \"zones\": [{\"id\": \"HIZ015\", "
         "\"name\": \"Honolulu\", \"cwa\": [\"HFO\"], \"timeZone\": "
         "\"Pacific/Honolulu\"}]}" +
         QByteArray(padding, ' ') + "\n";
}

const QStringList kHawaiiWarnings = {"forecast.bridge.invalid", "/iwin/HI/",
                                     "allwarnings.html", "allwarnings.dat"};
// The alerts come second, and the row with the hostile alerts replaces files[1].
std::vector<SiteFile> HawaiiSite() {
  return {{"nws/zones?type=forecast&area=HI",
           ForecastSite("nws/zones?type=forecast&area=HI")},
          {"nws/alerts/active?area=HI",
           ForecastSite("nws/alerts/active?area=HI")}};
}
// The zones call tells whether the cache was used: it is asked when the stored entry was refused
// and left out when it was read.
const QStringList kHawaiiAsked = {"/nws/zones?type=forecast&area=HI",
                                  "/nws/alerts/active?area=HI"};

// Oregon's zone forecast from one product of PQR whose first segment (of
// Washington) and second lack their "$$", with control bytes and a "$$" of
// the text's own.
QByteArray OregonProduct() {
  // A hex escape in C++ runs on over all hex digits that follow, so each one here is followed by a
  // character that is none, a space or "[". Keep that in mind when changing the words after them.
  static const char kText[] =
      "\n000\nFPUS56 KPQR 141500\nZFPPQR\n\n"
      "Zone Forecast Product for Northwest Oregon and Southwest Washington\n"
      "National Weather Service Portland OR\n"
      "700 AM PST Wed Jan 14 2026\n\n"
      "WAZ021-150000-\nWillapa Hills-\n700 AM PST Wed Jan 14 2026\n\n"
      ".TODAY...Rain. Highs around 45.\n\n"
      "ORZ001-150000-\nNorth Oregon Coast-\n700 AM PST Wed Jan 14 2026\n\n"
      ".TODAY...Rain\x07 and\x1B[31m wind, $$\n"
      ".TONIGHT...Showers.\r $$ \r\n"
      "\"$$\"\n\n"
      "ORZ004-150000-\nCentral Coast Range of Western Oregon-\n"
      "700 AM PST Wed Jan 14 2026\n\n"
      ".TODAY...Snow\x00 above 3000 feet.\n$$\n";
  // The text holds a NUL after "Snow", so its length must come from the array. The constructor
  // without a length would stop there and lose the end of the last segment. The 1 is the literal's
  // own terminator.
  const QByteArray text(kText, sizeof kText - 1);
  QByteArray json = "{\"@id\": \"https://api.weather.gov/products/"
                    "0e9a6f2c-5d1b-4c1e-8a2f-7c3b9d4e5f60\", \"id\": "
                    "\"0e9a6f2c-5d1b-4c1e-8a2f-7c3b9d4e5f60\", "
                    "\"productCode\": \"ZFP\", \"productText\": \"";
  // The text is escaped by hand, because JSON does not allow raw control bytes in a string and
  // they have to reach the companion as part of a valid answer.
  for (const char c : text) {
    // Where char is signed, a byte of 0x80 or more would be negative and count as less than 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += QByteArray("\\u00") + QByteArray::number(byte, 16).rightJustified(2, '0');
    } else {
      json += c;
    }
  }
  return json + "\"}";
}

// The companion gets to the text in three steps: the zones name the office PQR, the office's list
// names the product, and the product holds the text. The id must therefore be the same in the
// list, the path and the product.
std::vector<SiteFile> OregonSite() {
  return {{"nws/zones?type=forecast&area=OR",
           ForecastSite("nws/zones?type=forecast&area=OR")},
          {"nws/products/types/ZFP/locations/PQR",
           "{\"@graph\": [{\"id\": \"0e9a6f2c-5d1b-4c1e-8a2f-7c3b9d4e5f60\", "
           "\"issuanceTime\": \"2026-01-14T15:00:00+00:00\"}]}"},
          {"nws/products/0e9a6f2c-5d1b-4c1e-8a2f-7c3b9d4e5f60",
           OregonProduct()}};
}

// Hawaii's recorded alerts with control bytes in the event, the headline
// and the description, and "$$" lines in them.
QByteArray HostileAlerts() {
  // The damage is done to the JSON text, so the control bytes are written as JSON escapes. The
  // answer stays readable, and the bytes appear only once it is decoded.
  QByteArray json = ForecastSite("nws/alerts/active?area=HI");
  json = Replaced(json, "\"event\": \"Tropical Cyclone Local Statement\"",
                  "\"event\": \"Tropical Cyclone\\r$$\\u001b Statement\"");
  // Only the first description is changed.
  const int at = json.indexOf("\"description\": \"");
  if (at >= 0) {
    // 16 is the length of "description": " with its three quotes, colon and space, so the bytes go
    // in right after the quote that opens the value.
    json.insert(at + 16, "\\u0000Bell\\u0007 here\\n$$\\n  $$  \\n,$$,\\n");
  }
  return json;
}

// What a page shows: no control byte but its line ends, and as many "$$"
// items as `ends`.
void CheckPageText(const QByteArray& stored, int ends) {
  // A carriage return fails here too, since only "\n" is let through as a line end. Bytes of 0x80
  // and above pass. A failed check returns from this function alone, and the calling check goes
  // on.
  for (const char c : stored) {
    const auto byte = static_cast<unsigned char>(c);
    QVERIFY2(byte == '\n' || (byte >= 0x20 && byte != 0x7F),
             qPrintable(QString("control byte %1").arg(byte)));
  }
  int count = 0;
  for (const std::string& item :
       zephlow::forecast::ReadItems(stored.toStdString())) {
    // Whole items are compared, so a "$$" within a longer item is not counted. One too many would
    // split a segment for the page's reader, and one too few would join two.
    count += item == "$$";
  }
  QCOMPARE(count, ends);
}

// The list is built anew on each call, once for the row names and once for each row that runs. It
// must come out the same each time, because a row is known only by its index.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // --- numbers from the sources -------------------------------------------
  cases.push_back({"every number 1e300 at the nearest station: the next one",
                   kChicago,
                   ChicagoWith(EveryNumber(Kmdw(), "1e300"), Kmdw()),
                   "Y",
                   kKmdwShown,
                   kChicagoTwoStations});
  // The temperature is set after all the numbers are spoilt; the other way round it would be 1e300
  // again. -3.9 C is 24.98 F and shows as "25 F (-4 C)". With a usable temperature the station
  // counts, so the second one is not asked.
  cases.push_back(
      {"huge values beside a real temperature are n/a",
       kChicago,
       ChicagoWith(WithQuantity(EveryNumber(Kmdw(), "1e300"), "temperature",
                                "-3.9"),
                   {}),
       "Y",
       {"25 F (-4 C)", "n/a", "n/a", "n/a", "Light Snow", "n/a"},
       {"/nws/points/41.85,-87.65", "/nws/gridpoints/LOT/75,72/stations",
        "/nws/stations/KAAA/observations/latest"}});
  // Both pressures are put out of range, so neither can stand in for the other and the page must
  // show n/a.
  cases.push_back(
      {"values just past their ranges are n/a",
       kChicago,
       ChicagoWith(
           WithQuantity(
               WithQuantity(
                   WithQuantity(
                       WithQuantity(WithQuantity(Kmdw(), "windSpeed", "541"),
                                    "barometricPressure", "79999"),
                       "seaLevelPressure", "110001"),
                   "visibility", "200001"),
               "relativeHumidity", "100.5"),
           {}),
       "Y",
       // The humidity then worked out from temperature and dew point.
       {"25 F (-4 C)", "71%", "n/a", "n/a", "Light Snow", "n/a"},
       {"*"}});
  // Negative zero is not less than zero, so a plain check for negative values lets it through, and
  // printing it may give "-0". The page must show "0 miles".
  cases.push_back(
      {"a visibility of -0 is 0 miles",
       kChicago,
       ChicagoWith(WithQuantity(Kmdw(), "visibility", "-0.0"), {}),
       "Y",
       {"25 F (-4 C)", "72%", "WNW at 15 mph", "30.10 in", "Light Snow",
        "0 miles"},
       {"*"}});
  // The time of the observation is put back after the spoiling. 1768431180 is 17 minutes before
  // the test clock, so the report is refused for its numbers and not for its age. Open-Meteo is
  // then asked at the station's place.
  cases.push_back(
      {"every number but the time 1e300 in a METAR: Open-Meteo",
       {"conditions.bridge.invalid", "/global/stations/", "71122.html",
        "Answer.dat"},
       {{"aviationweather/api/data/metar?ids=CWBA&format=json",
         QString::fromUtf8(EveryNumber(Site("aviationweather/api/data/"
                                            "metar?ids=CWBA&format=json"),
                                       "1e300"))
             .replace(QRegularExpression("\"obsTime\":\\s*1e300"),
                      "\"obsTime\": 1768431180")
             .toUtf8()},
        {"open-meteo/v1/forecast?latitude=51.1934&longitude=-115.5522",
         ChicagoOpenMeteo()}},
       "Y",
       kOpenMeteoShown,
       {"/aviationweather/api/data/metar?ids=CWBA&format=json",
        "*/open-meteo/v1/forecast?latitude=51.1934&longitude=-115.5522&"}});
  // The visibility of a METAR is quoted text here, which EveryNumber() does not reach, so it gets
  // a pattern of its own. No Open-Meteo answer is served, so the page must come from the METAR.
  cases.push_back(
      {"a METAR visibility of -0 is 0 miles",
       {"conditions.bridge.invalid", "/global/stations/", "71122.html",
        "Answer.dat"},
       {{"aviationweather/api/data/metar?ids=CWBA&format=json",
         QString::fromUtf8(
             Site("aviationweather/api/data/metar?ids=CWBA&format=json"))
             .replace(QRegularExpression("\"visib\":\\s*\"[^\"]*\""),
                      "\"visib\": \"-0\"")
             .toUtf8()}},
       "Y",
       {"44 F (7 C)", "82%", "SSW at 14 mph", "29.68 in", "Overcast",
        "0 miles"},
       {"*"}});
  // The temperature alone is enough for a page: 50 F is (50 - 32) * 5 / 9 = 10 C. Turning a double
  // such as 1e300 into an integer that cannot hold it is undefined in C++, so the weather code and
  // the times have to be checked before any such conversion.
  cases.push_back(
      {"every Open-Meteo number 1e300 but the temperature is n/a",
       {"conditions.bridge.invalid", "/global/stations/", "03063.html",
        "Answer.dat"},
       {{"open-meteo/v1/forecast?latitude=57.2&longitude=-3.83",
         "{\"latitude\":57.2,\"longitude\":-3.83,\"generationtime_ms\":0.2,"
         "\"utc_offset_seconds\":1e300,\"timezone\":\"GMT\","
         "\"current_units\":{\"time\":\"unixtime\",\"interval\":\"seconds\","
         "\"temperature_2m\":\"°F\",\"relative_humidity_2m\":\"%\","
         "\"weather_code\":\"wmo code\",\"wind_speed_10m\":\"mp/h\","
         "\"wind_direction_10m\":\"°\",\"pressure_msl\":\"hPa\","
         "\"visibility\":\"m\"},\"current\":{\"time\":1e300,\"interval\":"
         "900,\"temperature_2m\":50.0,\"relative_humidity_2m\":1e300,"
         "\"weather_code\":1e300,\"wind_speed_10m\":1e300,"
         "\"wind_direction_10m\":1e300,\"pressure_msl\":1e300,"
         "\"visibility\":1e300}}"}},
       "Y",
       {"50 F (10 C)", "n/a", "n/a", "n/a", "n/a", "n/a"},
       {"*"}});
  // Without a temperature there is no page at all, so the answer is X and nothing is stored. The
  // recorded text must hold exactly "temperature_2m":12.7 for the replacement to take hold.
  cases.push_back(
      {"an Open-Meteo temperature of 1e300 is none",
       {"conditions.bridge.invalid", "/global/stations/", "03063.html",
        "Answer.dat"},
       {{"open-meteo/v1/forecast?latitude=57.2&longitude=-3.83",
         Replaced(Site("open-meteo/v1/forecast?latitude=57.2&longitude=-3.83"),
                  "\"temperature_2m\":12.7", "\"temperature_2m\":1e300")}},
       "X",
       {},
       {"*"}});

  // --- a station that fails, one call at a time ---------------------------
  const std::pair<const char*, QByteArray> statuses[] = {
      {"the nearest station answers 500", "status 500"},
      {"the nearest station answers 502", "status 502"},
      {"the nearest station answers 503", "status 503"}};
  // The three statuses must lead to the same result: the failed station is asked once, then the
  // next one gives the page.
  for (const auto& [name, how] : statuses) {
    std::vector<SiteFile> files = ChicagoWith({}, Kmdw());
    files.push_back(Failing("KAAA", how));
    cases.push_back(
        {name, kChicago, files, "Y", kKmdwShown, kChicagoTwoStations});
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, Kmdw());
    files.push_back(Failing("KAAA", "stall"));
    // The limit of 4 seconds covers the whole request, so the stalled call must be given up early
    // enough to leave time for the next station.
    Case stall{"a station that never answers: the next one, within the limit",
               kChicago,
               files,
               "Y",
               kKmdwShown,
               kChicagoTwoStations,
               "TimeLimitSeconds=4\r\n"};
    cases.push_back(stall);
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, {});
    files.push_back(Failing("KAAA", "status 503"));
    files.push_back(Failing("KBBB", "status 500"));
    QStringList asked = kChicagoTwoStations;
    asked << "*/open-meteo/v1/forecast?latitude=41.85&longitude=-87.65&";
    // The order matters as much as the calls: both stations are tried before the fallback, and
    // neither is asked twice.
    cases.push_back({"every station fails: Open-Meteo", kChicago, files, "Y",
                     kOpenMeteoShown, asked});
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, Kmdw());
    files.push_back({QByteArray(kChicagoPoint) + ".answer", "status 503"});
    // The station list and a working KBBB are served as well, so only the failed points call can
    // be the reason for Open-Meteo.
    cases.push_back(
        {"the points call answers 503: Open-Meteo",
         kChicago,
         files,
         "Y",
         kOpenMeteoShown,
         {"/nws/points/41.85,-87.65",
          "*/open-meteo/v1/forecast?latitude=41.85&longitude=-87.65&"},
         {},
         {},
         [](const QString& root, const QByteArray&) {
           // Nothing learnt of the point: not cached.
           QVERIFY(!QFile::exists(
               root + "/cache/zephlow/bridge/points/41.85,-87.65.json"));
         }});
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, {});
    files.push_back({QByteArray(kChicagoPoint) + ".answer", "stall"});
    Case stall{"the points call never answers: Open-Meteo, within the limit",
               kChicago,
               files,
               "Y",
               kOpenMeteoShown,
               {"/nws/points/41.85,-87.65", "*/open-meteo/"},
               "TimeLimitSeconds=4\r\n"};
    cases.push_back(stall);
  }
  {
    std::vector<SiteFile> files = {
        {QByteArray(kChicagoPoint) + ".answer", "status 503"},
        {QByteArray(kChicagoOpenMeteo) + ".answer", "status 503"}};
    // With both sources down there is nothing left to ask. The companion must still answer, and an
    // X must not leave a file behind.
    cases.push_back({"the points call and Open-Meteo answer 503: X",
                     kChicago,
                     files,
                     "X",
                     {},
                     {"/nws/points/41.85,-87.65",
                      "*/open-meteo/v1/forecast?latitude=41.85&"}});
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, {});
    files.push_back({QByteArray(kChicagoStations) + ".answer", "status 502"});
    cases.push_back({"the station list answers 502: Open-Meteo",
                     kChicago,
                     files,
                     "Y",
                     kOpenMeteoShown,
                     {"/nws/points/41.85,-87.65",
                      "/nws/gridpoints/LOT/75,72/stations", "*/open-meteo/"}});
  }
  {
    std::vector<SiteFile> files = ChicagoWith(Kmdw(), {});
    // KDDD has no file and so gives a 404. KAAA comes second here, which shows that the companion
    // goes on down the list.
    files[1] = {kChicagoStations, StationList({"KDDD", "KAAA"})};
    cases.push_back({"a station without observations (404): the next one",
                     kChicago,
                     files,
                     "Y",
                     kKmdwShown,
                     {"*/points/", "*/stations", "*/KDDD/observations/latest",
                      "*/KAAA/observations/latest"}});
  }

  // --- what is learnt of a point ----------------------------------------
  for (const char* stations : {"null", "12", "\"not an address\""}) {
    std::vector<SiteFile> files = ChicagoWith({}, {});
    files[0] = {kChicagoPoint, ChicagoPoint(stations)};
    // The name depends on the value, so it is filled in below, before the row is added.
    Case unreadable{nullptr,
                    kChicago,
                    files,
                    "Y",
                    kOpenMeteoShown,
                    {"/nws/points/41.85,-87.65", "*/open-meteo/"},
                    {},
                    {},
                    [](const QString& root, const QByteArray&) {
                      // Asked again next time, not "not covered" for weeks.
                      QVERIFY(!QFile::exists(
                          root +
                          "/cache/zephlow/bridge/points/41.85,-87.65.json"));
                    }};
    // The first character tells the three values apart: "n" of null, "1" of 12, and otherwise the
    // opening quote of the string.
    unreadable.name = stations[0] == 'n'   ? "stations null: not cached"
                      : stations[0] == '1' ? "stations a number: not cached"
                                           : "stations no address: not cached";
    cases.push_back(unreadable);
  }
  {
    std::vector<SiteFile> files = ChicagoWith({}, {});
    // The first four ".." undo gridpoints/LOT/75,72/st and the others climb above the base. The
    // companion must not make this call at all; it goes on to Open-Meteo as if the point had no
    // station list.
    files[0] = {kChicagoPoint,
                ChicagoPoint("\"https://api.weather.gov/gridpoints/LOT/75,72/"
                             "st/../../../../../../../escaped\"")};
    Case escape{"a station list address that climbs out of the base",
                kChicago,
                files,
                "Y",
                kOpenMeteoShown,
                {"/deep/nws/points/41.85,-87.65", "*/open-meteo/"}};
    // The base lies two folders down, so there is room on the same server to climb out of it.
    // answers() writes the row's nws files below this folder as well.
    escape.nws_below = "/deep/nws";
    cases.push_back(escape);
  }

  // --- pictures ------------------------------------------------------------
  const QByteArray jpeg = ForecastSite("goes/GOES19/ABI/CONUS/13/1250x750.jpg");
  const QByteArray gif = ForecastSite("radar/ridge/standard/CONUS_0.gif");
  const QStringList infrared = {"infrared.bridge.invalid", "/satellite/",
                                "sat_ir_us.gif", "sat_ir_us.gif"};
  const QStringList radar = {"radar.bridge.invalid", "/mcsat/mcimages/MDR/",
                             "MDR.GIF", "MDR.GIF"};
  // The first half still starts like a JPEG, so a look at the first bytes is not enough to refuse
  // it.
  cases.push_back({"half a JPEG is no picture",
                   infrared,
                   {{"goes/GOES19/ABI/CONUS/13/1250x750.jpg",
                     jpeg.left(jpeg.size() / 2)}},
                   "X",
                   {},
                   {"/goes/GOES19/ABI/CONUS/13/1250x750.jpg"}});
  cases.push_back({"half a GIF is no picture",
                   radar,
                   {{"radar/ridge/standard/CONUS_0.gif", gif.left(gif.size() / 2)}},
                   "X",
                   {},
                   {"/radar/ridge/standard/CONUS_0.gif"}});
  // The last byte of a GIF is its trailer. All of the picture data is still there, and only a
  // check of the end can tell that the file was cut.
  cases.push_back({"a GIF without its last byte is no picture",
                   radar,
                   {{"radar/ridge/standard/CONUS_0.gif", gif.chopped(1)}},
                   "X",
                   {},
                   {"*"}});
  // The last 12 bytes of a PNG are its IEND chunk: 4 for the length, 4 for the type and 4 for the
  // checksum.
  cases.push_back({"a PNG without its end is no picture",
                   radar,
                   {{"radar/ridge/standard/CONUS_0.gif", SmallPng().chopped(12)}},
                   "X",
                   {},
                   {"*"}});
  // This is the counterpart of the row above: the same picture with its end in place is accepted.
  // It is served and stored under a GIF name, so the name must not decide what counts as a
  // picture.
  cases.push_back({"a whole PNG is a picture",
                   radar,
                   {{"radar/ridge/standard/CONUS_0.gif", SmallPng()}},
                   "Y",
                   {},
                   {"*"},
                   {},
                   {},
                   [](const QString&, const QByteArray& stored) {
                     // The picture must be stored byte for byte.
                     QCOMPARE(stored, SmallPng());
                   }});

  // --- pages ---------------------------------------------------------------
  cases.push_back(
      {"a product's segments without their $$, control bytes and $$ lines",
       {"forecast.bridge.invalid", "/iwin/OR/", "zone.html", "zone.dat"},
       OregonSite(),
       "Y",
       {},
       {"/nws/zones?type=forecast&area=OR",
        "/nws/products/types/ZFP/locations/PQR",
        "/nws/products/0e9a6f2c-5d1b-4c1e-8a2f-7c3b9d4e5f60"},
       {},
       {},
       [](const QString&, const QByteArray& stored) {
         // Two zones of Oregon are left, each closed by one "$$". The "$$" inside the text of the
         // first must not count as an end.
         CheckPageText(stored, 2);
         QVERIFY2(stored.contains("\nORZ001-150000-\nNorth Oregon Coast-\n"),
                  stored.constData());
         QVERIFY2(stored.contains("\nORZ004-150000-\nCentral Coast Range"),
                  stored.constData());
         // Washington's segment has no "$$" of its own, so a split at "$$" alone would carry it
         // into the page together with the zone after it.
         QVERIFY2(!stored.contains("Willapa"), stored.constData());
         // Only the escape byte goes. The "[31m" after it is printable and stays as ordinary text.
         QVERIFY2(stored.contains(".TODAY...Rain and[31m wind,"),
                  stored.constData());
       }});
  {
    std::vector<SiteFile> files = HawaiiSite();
    files[1].body = HostileAlerts();
    cases.push_back({"alerts with control bytes and $$ lines",
                     kHawaiiWarnings,
                     files,
                     "Y",
                     {},
                     kHawaiiAsked,
                     {},
                     {},
                     [](const QString&, const QByteArray& stored) {
                       CheckPageText(stored, 1);  // one alert
                       // The bell byte between "Bell" and the space is dropped and nothing is put
                       // in its place.
                       QVERIFY2(stored.contains("Bell here"),
                                stored.constData());
                     }});
  }

  // --- caches --------------------------------------------------------------
  {
    // The stored entry names KBBB, which this row does not serve. The calls to the point, the list
    // and KAAA show that the entry was put aside; a time far in the future must not keep it fresh
    // for good.
    Case future{"a points entry fetched at 1e300 is stale",
                kChicago,
                ChicagoWith(Kmdw(), {}),
                "Y",
                kKmdwShown,
                {"/nws/points/41.85,-87.65",
                 "/nws/gridpoints/LOT/75,72/stations",
                 "/nws/stations/KAAA/observations/latest"},
                {},
                [](const QString& root) {
                  return WriteCache(root, "points/41.85,-87.65.json",
                                    "{\"fetched\": 1e300, \"timeZone\": "
                                    "\"America/Chicago\", \"stations\": "
                                    "[\"KBBB\"]}");
                }};
    cases.push_back(future);
  }
  {
    // Opening a FIFO for reading waits until someone opens it for writing, which nobody does here.
    // A companion that simply opened the entry would hang, so the row sets a limit and is timed.
    Case fifo{"a zones entry that is a FIFO is not read",
              kHawaiiWarnings,
              HawaiiSite(),
              "Y",
              {},
              kHawaiiAsked,
              "TimeLimitSeconds=5\r\n",
              [](const QString& root) {
                const QString folder = root + "/cache/zephlow/bridge/zones";
                return MakeFolder(folder) &&
                       ::mkfifo((folder + "/HI.json").toLocal8Bit().constData(),
                                0600) == 0;
              }};
    cases.push_back(fifo);
  }
  {
    // /dev/zero never ends, so reading the entry to its end would go on until time or memory ran
    // out.
    Case zero{"a zones entry that links to /dev/zero is not read",
              kHawaiiWarnings,
              HawaiiSite(),
              "Y",
              {},
              kHawaiiAsked,
              "TimeLimitSeconds=5\r\n",
              [](const QString& root) {
                const QString folder = root + "/cache/zephlow/bridge/zones";
                return MakeFolder(folder) &&
                       QFile::link("/dev/zero", folder + "/HI.json");
              }};
    cases.push_back(zero);
  }
  {
    // The padding alone is one byte over 1048576. The entry is otherwise valid and a day old, so
    // its size is the only reason to refuse it.
    Case huge{"a zones entry over 1 MiB is not read",
              kHawaiiWarnings,
              HawaiiSite(),
              "Y",
              {},
              kHawaiiAsked,
              {},
              [](const QString& root) {
                return WriteCache(root, "zones/HI.json",
                                  HawaiiZonesEntry(1024 * 1024 + 1));
              }};
    cases.push_back(huge);
    // The same entry with 1000000 spaces stays below 1048576 bytes and is used, so the zones call
    // drops out. This also proves that the path and the form of the entry are right; otherwise the
    // rows that expect a refusal would pass for the wrong reason.
    Case small{"a zones entry under 1 MiB is read",
               kHawaiiWarnings,
               HawaiiSite(),
               "Y",
               {},
               {"/nws/alerts/active?area=HI"},
               {},
               [](const QString& root) {
                 return WriteCache(root, "zones/HI.json",
                                   HawaiiZonesEntry(1000 * 1000));
               }};
    cases.push_back(small);
  }
  // Either the whole cache folder or only its points folder is a link. The page must come out as
  // usual in both cases, just without the cache.
  for (const char* linked : {"bridge", "bridge/points"}) {
    Case link{nullptr,
              kChicago,
              ChicagoWith(Kmdw(), {}),
              "Y",
              kKmdwShown,
              {"*/points/", "*/stations", "*/KAAA/observations/latest"},
              {},
              [linked](const QString& root) {
                const QString cache = root + "/cache/zephlow/";
                const QString link = cache + linked;
                // The parent of the link has to exist, but not the link's own path, or the link
                // could not be made.
                return MakeFolder(root + "/elsewhere") &&
                       MakeFolder(QFileInfo(link).path()) &&
                       QFile::link(root + "/elsewhere", link);
              },
              [](const QString& root, const QByteArray&) {
                // Nothing was written where the link points.
                QCOMPARE(QDir(root + "/elsewhere")
                             .entryList(QDir::AllEntries | QDir::Hidden |
                                        QDir::NoDotAndDotDot),
                         QStringList());
              }};
    // Index 6 is the end of "bridge" and the slash of "bridge/points".
    link.name = linked[6] == '\0' ? "bridge/ a link: not followed"
                                  : "points/ a link: not followed";
    cases.push_back(link);
  }
  {
    Case modes{"the cache folders are the user's alone",
               kChicago,
               ChicagoWith(Kmdw(), {}),
               "Y",
               kKmdwShown,
               {"*"},
               {},
               {},
               [](const QString& root, const QByteArray&) {
                 const QString bridge = root + "/cache/zephlow/bridge";
                 for (const QString& path :
                      {bridge, bridge + "/points",
                       bridge + "/points/41.85,-87.65.json"}) {
                   struct stat info {};
                   // lstat looks at the entry itself, so a link put in place of a folder or file
                   // would not be judged by its target.
                   QVERIFY2(::lstat(path.toLocal8Bit().constData(), &info) == 0,
                            qPrintable(path));
                   const int expected = S_ISDIR(info.st_mode) ? 0700 : 0600;
                   // The mask leaves only the permission bits, without the file type. The message
                   // gives them in octal, as they are written above.
                   QVERIFY2((info.st_mode & 0777) == expected,
                            qPrintable(path + " " +
                                       QString::number(info.st_mode & 0777, 8)));
                 }
               }};
    cases.push_back(modes);
  }
  return cases;
}

}  // namespace

// One server runs for all rows, over a root that fills up as they run. Members are made in the
// order they are declared, and requests_ takes its path from scratch_, so scratch_ must stay above
// it. They are destroyed in reverse order, the server before the folder it serves.
class HostileSourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void answers_data();
  void answers();

 private:
  QTemporaryDir site_;
  QTemporaryDir scratch_;
  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  ServedRequests requests_{scratch_.filePath("requests.log")};
};

// Qt runs this once before the first row. If it fails, the rows are not run.
void HostileSourcesTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  QVERIFY(site_.isValid() && scratch_.isValid());
  FixtureServerProcess::Options options;
  options.root = site_.path();
  options.log_file = requests_.Path();
  QString error;
  QVERIFY2(server_.Start(options, &error), qPrintable(error));
}

// A test column needs a type known to Qt's meta system, so only the index is passed on and
// answers() looks up the row again.
void HostileSourcesTest::answers_data() {
  QTest::addColumn<int>("index");
  const std::vector<Case> cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    QTest::newRow(cases[i].name) << static_cast<int>(i);
  }
}

// A row first gets its files on the server, then a sandbox with its ini file and cache. The
// companion runs once, and then its letter, its calls, the stored file and the row's own check are
// gone through. The files must be in place before the run.
void HostileSourcesTest::answers() {
  QFETCH(int, index);
  const Case c = Cases()[static_cast<std::size_t>(index)];
  const QString folder = "/r" + QString::number(index);
  const QString base = server_.BaseUrl() + folder;
  for (const SiteFile& file : c.files) {
    QString relative = "/" + QString::fromUtf8(file.path);
    if (!c.nws_below.isEmpty() && file.path.startsWith("nws/")) {
      // mid(4) takes "/nws" off the front, so "/nws/points/..." becomes "/deep/nws/points/...".
      relative = c.nws_below + relative.mid(4);
    }
    const QString path = site_.path() + folder + relative;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(CompanionSandbox::WriteBytes(path, file.body));
  }

  // A new sandbox for each row keeps one row's cache from answering for the next.
  CompanionSandbox box;
  QVERIFY(box.IsValid());
  // This has to come before the run and after the sandbox exists, as it plants the cache entries
  // below its root.
  if (c.prepare) QVERIFY(c.prepare(box.Root()));
  const QString nws = base + (c.nws_below.isEmpty() ? "/nws" : c.nws_below);
  QByteArray ini = "[Setting]\r\nDownload=N\r\n";
  if (c.request[0] == "conditions.bridge.invalid") {
    ini += "[Stuff]\r\ndom1=" + c.request[0].toUtf8() +
           "\r\nurl1=" + c.request[1].toUtf8() +
           "\r\ninfile=" + c.request[2].toUtf8() +
           "\r\noutfile=" + c.request[3].toUtf8() + "\r\n";
  } else {
    // The other hosts take the same four values in the same order, one to a line, from urlg.dat.
    QVERIFY(box.WriteWork("urlg.dat", c.request.join("\r\n").toUtf8() + "\r\n"));
  }
  // All five sources are set, even those the row should not use, so a wrong call lands in this
  // row's folder and is seen in the log.
  ini += "[Sources]\r\nNwsApi=" + nws.toUtf8() +
         "\r\nOpenMeteoApi=" + base.toUtf8() +
         "/open-meteo\r\nAviationWeatherApi=" + base.toUtf8() +
         "/aviationweather\r\nGoesImages=" + base.toUtf8() +
         "/goes\r\nRadarImages=" + base.toUtf8() + "/radar\r\n";
  ini += QByteArray("[Companion]\r\nBridgeClock=") + kClock + "\r\n" +
         c.extra_ini;
  QVERIFY(box.WriteIni(ini));
  // This call drops the requests logged so far, so the next one returns only those of this row.
  requests_.New();

  QElapsedTimer clock;
  clock.start();
  // The 30 seconds only keep a hanging companion from blocking the suite. The rows about time have
  // the tighter check below.
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment(), 30000);
  QVERIFY2(run.finished, "the companion did not finish");
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  const QByteArray after = box.Ini();
  const int at = after.indexOf("Download=");
  QVERIFY(at >= 0);
  // The ini file starts with "N", so a companion that never answered fails here. 9 is the length
  // of "Download=", and the companion's log is shown on a mismatch.
  QVERIFY2(after.mid(at + 9, 1) == c.letter, log.constData());
  if (!c.extra_ini.isEmpty()) {
    // The rows set limits of 4 or 5 seconds; the rest allows for starting and ending the process
    // on a slow machine.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
  }

  // Every call at the row's own folder, none elsewhere on the host.
  QStringList asked;
  for (const QString& line : requests_.New()) {
    // The slash after the folder keeps "/r1" from matching a call to "/r10/".
    QVERIFY2(line.startsWith("GET " + folder + "/"), qPrintable(line));
    asked << line.mid(4 + folder.size());
  }
  // A lone "*" leaves the list of calls open; the check of the folder above still holds for such a
  // row.
  if (c.asked != QStringList{"*"}) {
    QCOMPARE(asked.size(), c.asked.size());
    for (int i = 0; i < asked.size(); ++i) {
      const QString& want = c.asked[i];
      // After a "*" the text may stand anywhere in the target, not only at its end. Without it the
      // target must match as a whole.
      const bool ok = want.startsWith('*')
                          ? asked[i].contains(want.mid(1))
                          : asked[i] == want;
      QVERIFY2(ok, qPrintable(asked.join(", ")));
    }
  }

  const QString local = c.request[3];
  QByteArray stored;
  if (c.letter == "Y") {
    // The whole list is compared, so a partial or temporary file left beside the answer fails the
    // row too.
    QCOMPARE(box.WorkEntries(), QStringList{local});
    stored = CompanionSandbox::ReadBytes(box.Work() + "/" + local);
  } else {
    QCOMPARE(box.WorkEntries(), QStringList());
  }
  if (!c.shown.isEmpty()) {
    const auto result = ParseConditionsBlock(stored.toStdString());
    // The order must be that of Case::shown, since the two lists are compared place by place.
    const QList<Field> fields = {Field::lblTemp2,  Field::lblHumid2,
                                 Field::lblWind2,  Field::lblPress2,
                                 Field::lblSky2,   Field::lblVisible2};
    QStringList shown;
    for (const Field field : fields) shown << Shown(result, field);
    QCOMPARE(shown, c.shown);
  }
  // This stays last: a failed check inside the function is recorded by Qt but returns only from
  // there, so anything after it would still run.
  if (c.check) c.check(box.Root(), stored);
}

int RunHostileSourcesTest(int argc, char** argv) {
  HostileSourcesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hostile_sources_test.moc"
