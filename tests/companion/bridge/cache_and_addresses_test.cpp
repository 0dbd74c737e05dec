// The bridge's plumbing: which hosts it answers, the source addresses it
// builds (a base with a port and a path prefix; an address from an answer
// asked at the configured base only), the User-Agent, and the point cache.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>

#include "companion/bridge/bridge.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/reports/forecast_zones.h"
#include "companion/bridge/source_client.h"
#include "companion/bridge/source_settings.h"
#include "companion_sandbox.h"
#include "test_suites.h"

namespace bridge = zephlow::companion::bridge;

namespace {

// A complete set of facts with a fixed fetch time. The load functions take the current time as an
// argument, so the tests count from this value and do not depend on the machine's clock. The
// covered flag is not set here, and pointCacheRoundTrip relies on its default being true.
bridge::PointFacts SampleFacts() {
  bridge::PointFacts facts;
  facts.time_zone = "America/Chicago";
  facts.forecast_zone = "ILZ014";
  facts.county = "ILC031";
  facts.cwa = "LOT";
  facts.grid_id = "LOT";
  facts.grid_x = 75;
  facts.grid_y = 72;
  facts.radar_station = "KLOT";
  facts.stations_path = "/gridpoints/LOT/75,72/stations";
  facts.stations = {"KMDW", "KORD"};
  facts.fetched = 1768431000;
  return facts;
}

}  // namespace

// The slots fall into two groups: the first ones compare texts and hosts, and the cache ones each
// work in a temporary folder of their own, so they share no state and may run in any order.
class CacheAndAddressesTest : public QObject {
  Q_OBJECT

 private slots:
  void bridgeHosts_data();
  void bridgeHosts();
  void sourceUrls_data();
  void sourceUrls();
  void pathsOfAddresses_data();
  void pathsOfAddresses();
  void userAgent();
  void pointCacheRoundTrip();
  void pointCacheAge();
  void pointCacheDamage();
  void pointCacheTimes_data();
  void pointCacheTimes();
  void entriesThatAreNoFiles_data();
  void entriesThatAreNoFiles();
  void foldersThatAreLinks_data();
  void foldersThatAreLinks();
  void cacheIsTheUsersAlone();
};

// Keeps two questions apart: whether a name belongs to the bridge's domain, and whether a handler
// stands behind it.
void CacheAndAddressesTest::bridgeHosts_data() {
  QTest::addColumn<QString>("host");
  QTest::addColumn<bool>("bridged");
  QTest::addColumn<bool>("answered");  // a handler exists
  QTest::newRow("the default") << "conditions.bridge.invalid" << true << true;
  QTest::newRow("letter case") << "Conditions.BRIDGE.invalid" << true << true;
  QTest::newRow("with a scheme and a slash")
      << "https://conditions.bridge.invalid/" << true << true;
  QTest::newRow("with a port")
      << "conditions.bridge.invalid:443" << true << true;
  QTest::newRow("forecast") << "forecast.bridge.invalid" << true << true;
  QTest::newRow("infrared") << "infrared.bridge.invalid" << true << true;
  QTest::newRow("radar") << "radar.bridge.invalid" << true << true;
  QTest::newRow("cams") << "cams.bridge.invalid" << true << true;
  // The name is the bridge's, yet no handler is found, so a caller must be ready for a null
  // handler even after IsBridgeHost said yes.
  QTest::newRow("a bridge host without a handler")
      << "nowhere.bridge.invalid" << true << false;
  QTest::newRow("the domain alone") << "bridge.invalid" << false << false;
  // Ends in the same letters as the domain but without a dot before them, so comparing the plain
  // ending would not be enough.
  QTest::newRow("a look-alike") << "evilbridge.invalid" << false << false;
  // Here the bridge's name is at the front and another domain at the end. The end of the host name
  // decides.
  QTest::newRow("a name under a real domain")
      << "conditions.bridge.invalid.example.com" << false << false;
  QTest::newRow("the fixture server")
      << "http://127.0.0.1:8080" << false << false;
  QTest::newRow("empty") << "" << false << false;
}

void CacheAndAddressesTest::bridgeHosts() {
  QFETCH(QString, host);
  QFETCH(bool, bridged);
  QFETCH(bool, answered);
  // The two functions live in different parts of the program, settings and bridge, and each reads
  // the host text by itself. Testing them on the same rows keeps their reading of case, scheme and
  // port in step.
  QCOMPARE(zephlow::settings::IsBridgeHost(host.toStdString()), bridged);
  QCOMPARE(bridge::HandlerFor(host.toStdString()) != nullptr, answered);
}

// The path is joined to the base, and an empty result means that no address was built. Rows cover
// bases with a port, a path prefix or a closing slash.
void CacheAndAddressesTest::sourceUrls_data() {
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("url");  // "" when refused
  QTest::newRow("the public default")
      << "https://api.weather.gov"
      << "/points/30,-85"
      << "https://api.weather.gov/points/30,-85";
  QTest::newRow("a port and a path prefix")
      << "http://127.0.0.1:8123/nws"
      << "/points/30,-85"
      << "http://127.0.0.1:8123/nws/points/30,-85";
  // The base's closing slash and the path's leading one become a single slash.
  QTest::newRow("a trailing slash")
      << "http://127.0.0.1:8123/nws/"
      << "/stations/KMDW/observations/latest"
      << "http://127.0.0.1:8123/nws/stations/KMDW/observations/latest";
  QTest::newRow("a query kept")
      << "https://aviationweather.gov"
      << "/api/data/metar?ids=CWBA&format=json"
      << "https://aviationweather.gov/api/data/metar?ids=CWBA&format=json";
  QTest::newRow("a blank encoded") << "https://x.example"
                                   << "/a b"
                                   << "https://x.example/a%20b";
  QTest::newRow("no scheme") << "api.weather.gov"
                             << "/points/30,-85"
                             << "";
  QTest::newRow("another scheme") << "ftp://api.weather.gov"
                                  << "/points"
                                  << "";
  QTest::newRow("user information") << "https://me@api.weather.gov"
                                    << "/p"
                                    << "";
  // The first ".." takes back "st" and the following ones would leave the base's own folders, so
  // the address is refused and not shortened.
  QTest::newRow("a path that climbs out of the base")
      << "http://127.0.0.1:8123/dotdot8/nws"
      << "/st/../../../../escaped"
      << "";
  // Climbing is allowed as long as it stays below the base: ".." takes back the first LOT, and the
  // second one puts it in again.
  QTest::newRow("a path with dots within the base")
      << "http://127.0.0.1:8123/nws"
      << "/gridpoints/LOT/../LOT/75,72/stations"
      << "http://127.0.0.1:8123/nws/gridpoints/LOT/75,72/stations";
}

void CacheAndAddressesTest::sourceUrls() {
  QFETCH(QString, base);
  QFETCH(QString, path);
  QFETCH(QString, url);
  QCOMPARE(QString::fromStdString(
               bridge::SourceUrl(base.toStdString(), path.toStdString())),
           url);
}

// From a full address the path and the query are kept, and the scheme and host are dropped. An
// empty result means the address is not used.
void CacheAndAddressesTest::pathsOfAddresses_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("path");
  QTest::newRow("the station list")
      << "https://api.weather.gov/gridpoints/TAE/58,65/stations"
      << "/gridpoints/TAE/58,65/stations";
  QTest::newRow("letter case of the scheme") << "HTTPS://api.weather.gov/a?b=1"
                                             << "/a?b=1";
  // A query straight after the host gets the root path put before it, so the result still begins
  // with a slash and can be joined to a base.
  QTest::newRow("a query right after the host") << "https://host?x=1"
                                                << "/?x=1";
  QTest::newRow("the host alone") << "https://host"
                                  << "/";
  QTest::newRow("a file") << "file:///etc/passwd"
                          << "";
  QTest::newRow("a path alone") << "/gridpoints/TAE/58,65/stations"
                                << "";
  QTest::newRow("no address") << "javascript:alert(1)"
                              << "";
  // Dot segments are resolved; one that climbs above the root would leave
  // the configured base, and the address is refused.
  QTest::newRow("dot segments resolved")
      << "https://api.weather.gov/gridpoints/./TAE/x/../58,65/stations"
      << "/gridpoints/TAE/58,65/stations";
  // Four folders (gridpoints, LOT, 75,72 and st) are followed by five "..", one more than there is
  // to take back.
  QTest::newRow("out of the base")
      << "https://api.weather.gov/gridpoints/LOT/75,72/st/../../../../../escaped"
      << "";
  QTest::newRow("out of the base at once") << "https://h/../x"
                                           << "";
  // %2e and %2E both stand for a dot, so they have to count as one before the climbing is judged:
  // one folder, two steps up.
  QTest::newRow("encoded dots") << "https://h/a/%2e%2E/%2E%2e/x"
                                << "";
  QTest::newRow("encoded dots within the base") << "https://h/a/b/%2e%2e/x"
                                                << "/a/x";
  // Going up from /a/b/ leaves the folder /a/, and its closing slash shows that it is a folder.
  QTest::newRow("a last dot segment keeps the folder")
      << "https://h/a/b/.."
      << "/a/";
  // Dot segments have a meaning in the path alone, so the query is passed on as it stands.
  QTest::newRow("dots in the query stay") << "https://h/a?to=../../x"
                                          << "/a?to=../../x";
  // Only a segment that is exactly "." or ".." is special. Dots that are part of a longer name are
  // left alone.
  QTest::newRow("dots in a name stay") << "https://h/a/...b/c..d"
                                       << "/a/...b/c..d";
}

void CacheAndAddressesTest::pathsOfAddresses() {
  QFETCH(QString, address);
  QFETCH(QString, path);
  QCOMPARE(QString::fromStdString(bridge::PathOfAddress(address.toStdString())),
           path);
}

void CacheAndAddressesTest::userAgent() {
  QCOMPARE(bridge::UserAgentFor("me@example.org"),
           std::string("Zephlow/" ZEPHLOW_VERSION_TEXT " (me@example.org)"));
  // The line break is dropped, so what came after it stays inside the parentheses and does not
  // begin a header line of its own.
  QCOMPARE(bridge::UserAgentFor("me@example.org\r\nX-Evil: 1"),
           std::string("Zephlow/" ZEPHLOW_VERSION_TEXT
                       " (me@example.orgX-Evil: 1)"));
}

// Saves into a folder that does not exist yet, so saving has to create both the cache folder and
// points/ within it. The file is named after the coordinates, which is how another point comes to
// have its own entry.
void CacheAndAddressesTest::pointCacheRoundTrip() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString() + "/bridge";
  const bridge::PointFacts facts = SampleFacts();
  QVERIFY(bridge::SavePointFacts(cache, 41.85, -87.65, facts));
  QVERIFY(QFile::exists(QString::fromStdString(cache) +
                        "/points/41.85,-87.65.json"));
  // Asked one hour after the fetch, well within the age that pointCacheAge measures.
  const auto loaded =
      bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched + 3600);
  QVERIFY(loaded.has_value());
  QCOMPARE(loaded->stations, facts.stations);
  QCOMPARE(loaded->time_zone, facts.time_zone);
  QCOMPARE(loaded->forecast_zone, facts.forecast_zone);
  QCOMPARE(loaded->county, facts.county);
  QCOMPARE(loaded->grid_id, facts.grid_id);
  QCOMPARE(loaded->grid_x, facts.grid_x);
  QCOMPARE(loaded->grid_y, facts.grid_y);
  QCOMPARE(loaded->radar_station, facts.radar_station);
  QCOMPARE(loaded->stations_path, facts.stations_path);
  QVERIFY(loaded->covered);
  // Another point has an entry of its own.
  QVERIFY(!bridge::LoadPointFacts(cache, 41.85, -87.6501, facts.fetched));

  // A point the service does not cover is kept as such.
  bridge::PointFacts outside;
  // Such an entry is valid without stations. For a covered point an empty list makes the entry
  // unusable, as pointCacheDamage shows, so the flag has to be written and read back.
  outside.covered = false;
  outside.fetched = facts.fetched;
  QVERIFY(bridge::SavePointFacts(cache, 18.16, -66.72, outside));
  const auto none = bridge::LoadPointFacts(cache, 18.16, -66.72, facts.fetched);
  QVERIFY(none.has_value());
  QVERIFY(!none->covered);
}

void CacheAndAddressesTest::pointCacheAge() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString();
  const bridge::PointFacts facts = SampleFacts();
  QVERIFY(bridge::SavePointFacts(cache, 41.85, -87.65, facts));
  // Despite its name this is a number of seconds.
  const std::time_t weeks = bridge::kPointCacheSeconds;
  // The age limit is exclusive: one second before it the entry still serves, and at exactly that
  // age it does not.
  QVERIFY(
      bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched + weeks - 1));
  QVERIFY(!bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched + weeks));
  // From the future (a clock set back): asked again.
  QVERIFY(!bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched - 1));
}

void CacheAndAddressesTest::pointCacheDamage() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString();
  // Nothing is saved through the bridge in this test, so the folder has to be made by hand.
  QDir().mkpath(dir.path() + "/points");
  const QString path = dir.path() + "/points/41.85,-87.65.json";
  // The rows go from broken JSON to well-formed entries with unusable content: no stations at all,
  // and a station name with a path in it, which must not be taken over as a station.
  for (const QByteArray& damage :
       {QByteArray("{\"fetched\": 1768431000, \"stations\": "),
        QByteArray("not json"), QByteArray(""),
        QByteArray("{\"fetched\": 1768431000, \"stations\": []}"),
        QByteArray("{\"fetched\": 1768431000, \"stations\": [\"../x\"]}")}) {
    QFile file(path);
    // Each round writes over the file of the round before, and Truncate keeps a shorter text from
    // leaving the old one's tail behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damage);
    // Closing writes out what is still buffered. Without it the load below could see an empty file
    // and be refused for the wrong reason.
    file.close();
    // The time asked for equals the fetch time in the entries, so age cannot be why they are
    // refused.
    QVERIFY2(!bridge::LoadPointFacts(cache, 41.85, -87.65, 1768431000),
             damage.constData());
  }
}

// The values are put into the JSON as they stand, so a row chooses the type as well as the number:
// the last one is a string with the right digits and is still refused.
void CacheAndAddressesTest::pointCacheTimes_data() {
  QTest::addColumn<QByteArray>("fetched");
  QTest::addColumn<bool>("used");
  // The clock is 1768431000 + 3600.
  QTest::newRow("an hour ago") << QByteArray("1768431000") << true;
  QTest::newRow("a fraction") << QByteArray("1768431000.5") << true;
  // Far beyond what a time can hold. The range has to be checked on the floating-point number,
  // because converting one that does not fit to an integer is undefined in C++.
  QTest::newRow("never to expire") << QByteArray("1e300") << false;
  QTest::newRow("before any clock") << QByteArray("-1e300") << false;
  QTest::newRow("before 1970") << QByteArray("-5") << false;
  // One second after the clock of 1768434600, the smallest step into the future.
  QTest::newRow("in the future") << QByteArray("1768434601") << false;
  // 3,434,600 seconds before the clock, nearly forty days, which is past the age limit.
  QTest::newRow("past the age") << QByteArray("1765000000") << false;
  QTest::newRow("a text") << QByteArray("\"1768431000\"") << false;
}

void CacheAndAddressesTest::pointCacheTimes() {
  QFETCH(QByteArray, fetched);
  QFETCH(bool, used);
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString();
  QDir().mkpath(dir.path() + "/points");
  QFile file(dir.path() + "/points/41.85,-87.65.json");
  QVERIFY(file.open(QIODevice::WriteOnly));
  // Apart from the fetch time this is a usable entry. It needs the station, since an entry with an
  // empty list is refused whatever its time.
  file.write("{\"fetched\": " + fetched +
             ", \"timeZone\": \"America/Chicago\", \"stations\": [\"KMDW\"]}");
  file.close();
  QCOMPARE(
      bridge::LoadPointFacts(cache, 41.85, -87.65, 1768431000 + 3600).has_value(),
      used);
}

// Two folders with five kinds each make ten rows, because points and zones are loaded by different
// functions and both must hold to the same rule.
void CacheAndAddressesTest::entriesThatAreNoFiles_data() {
  QTest::addColumn<QString>("folder");  // points or zones
  QTest::addColumn<QString>("kind");
  for (const char* folder : {"points", "zones"}) {
    for (const char* kind : {"fifo", "link to /dev/zero", "link to an entry",
                             "a folder", "over 1 MiB"}) {
      QTest::addRow("%s: %s", folder, kind) << folder << kind;
    }
  }
}

// A cache entry that is no regular file of ours, or too big, is not read
// (and a FIFO does not hold the reader): the source is asked again.
void CacheAndAddressesTest::entriesThatAreNoFiles() {
  QFETCH(QString, folder);
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString() + "/bridge";
  const std::time_t now = 1768431000 + 3600;
  const bool points = folder == "points";
  // The path comes from the bridge's own functions, so the odd entry lies exactly where the load
  // will look for it.
  const QString entry = QString::fromStdString(
      points ? bridge::PointCachePath(cache, 41.85, -87.65)
             : bridge::ZoneCachePath(cache, "HI"));
  // Makes the parent folder alone. The entry itself must not exist yet, or mkfifo and the link
  // would fail.
  QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
  // A good entry to point at, and to pad.
  const QByteArray good =
      points ? QByteArray("{\"fetched\": 1768431000, \"stations\": [\"KMDW\"]}")
             : QByteArray::fromStdString(bridge::ZonesCacheText(
                   {{"HIZ015", "Honolulu", {"HFO"}, "Pacific/Honolulu"}},
                   1768431000));
  const QString elsewhere = dir.path() + "/elsewhere.json";
  QVERIFY(zephlow::testing::CompanionSandbox::WriteBytes(elsewhere, good));
  int writer = -1;
  if (kind == "fifo") {
    QVERIFY(::mkfifo(entry.toLocal8Bit().constData(), 0600) == 0);
    // A writer that never writes: a read would wait for ever.
    writer = ::open(entry.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
  } else if (kind == "link to /dev/zero") {
    // A read from this device never comes to an end, so a loader that followed the link would go
    // on filling memory.
    QVERIFY(QFile::link("/dev/zero", entry));
  } else if (kind == "link to an entry") {
    QVERIFY(QFile::link(elsewhere, entry));
  } else if (kind == "a folder") {
    QVERIFY(QDir().mkpath(entry));
  } else {
    // One MiB of blanks on top of the entry puts the file just over the limit by the entry's own
    // length.
    QVERIFY(zephlow::testing::CompanionSandbox::WriteBytes(
        entry, good + QByteArray(1024 * 1024, ' ')));
  }
  // The load runs on a thread of its own so that the test can give up waiting for it. Capturing by
  // reference is fine because the future is declared after these locals and, coming from
  // std::async, waits for the thread when it is destroyed.
  auto load = std::async(std::launch::async, [&] {
    return points ? bridge::LoadPointFacts(cache, 41.85, -87.65, now).has_value()
                  : bridge::LoadStateZones(cache, "HI", now).has_value();
  });
  const bool finished =
      load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // Has to come before the QVERIFY2 below. That macro returns on failure, and the future's
  // destructor would then wait for a read that nothing ends.
  if (writer >= 0) ::close(writer);  // lets a waiting read end
  QVERIFY2(finished, "the read waited");
  QVERIFY(!load.get());
}

// The link stands either for the whole cache folder or for one of the folders in it, so checking
// the last folder of the path is not enough.
void CacheAndAddressesTest::foldersThatAreLinks_data() {
  QTest::addColumn<QString>("link");
  QTest::addColumn<bool>("points");
  QTest::newRow("bridge/ (points)") << "bridge" << true;
  QTest::newRow("bridge/ (zones)") << "bridge" << false;
  QTest::newRow("points/") << "bridge/points" << true;
  QTest::newRow("zones/") << "bridge/zones" << false;
}

// No entry is written or read through a folder that is a link.
void CacheAndAddressesTest::foldersThatAreLinks() {
  QFETCH(QString, link);
  QFETCH(bool, points);
  QTemporaryDir dir;
  const QString elsewhere = dir.path() + "/elsewhere";
  // Both folders exist behind the link, so a save that followed it would succeed and be noticed.
  QVERIFY(QDir().mkpath(elsewhere + "/points") &&
          QDir().mkpath(elsewhere + "/zones"));
  // Makes what lies above the link: for "bridge/points" a real bridge folder, for "bridge" just
  // the temporary folder that is already there.
  QVERIFY(QDir().mkpath(QFileInfo(dir.path() + "/" + link).path()));
  QVERIFY(QFile::link(elsewhere, dir.path() + "/" + link));
  const std::string cache = dir.path().toStdString() + "/bridge";
  const bridge::PointFacts facts = SampleFacts();
  const std::vector<bridge::ForecastZone> zones = {
      {"HIZ015", "Honolulu", {"HFO"}, "Pacific/Honolulu"}};
  if (points) {
    QVERIFY(!bridge::SavePointFacts(cache, 41.85, -87.65, facts));
  } else {
    QVERIFY(!bridge::SaveStateZones(cache, "HI", zones, facts.fetched));
  }
  // Lists the top folder and the files in both folders below it, hidden ones included, so a
  // temporary file left by a half-done save would be found too.
  const auto Entries = [&elsewhere] {
    return QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden |
                                         QDir::NoDotAndDotDot) +
           QDir(elsewhere + "/points")
               .entryList(QDir::Files | QDir::Hidden | QDir::System) +
           QDir(elsewhere + "/zones")
               .entryList(QDir::Files | QDir::Hidden | QDir::System);
  };
  // The two folders made above and nothing more: a refused save must not have touched the other
  // side of the link.
  QCOMPARE(Entries(), (QStringList{"points", "zones"}));
  // Nor is an entry there read.
  const QString target =
      link.endsWith("bridge") ? elsewhere + (points ? "/points" : "/zones")
                              : elsewhere;
  // A well-formed entry put where the link leads. It is asked for at its own fetch time, so the
  // link is the one thing that can keep it from being read.
  QVERIFY(zephlow::testing::CompanionSandbox::WriteBytes(
      target + (points ? "/41.85,-87.65.json" : "/HI.json"),
      points ? QByteArray::fromStdString(bridge::PointCacheText(facts))
             : QByteArray::fromStdString(
                   bridge::ZonesCacheText(zones, facts.fetched))));
  QVERIFY(points ? !bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched)
                 : !bridge::LoadStateZones(cache, "HI", facts.fetched));
}

void CacheAndAddressesTest::cacheIsTheUsersAlone() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString() + "/bridge";
  // An older folder others could read is made the user's alone too.
  QVERIFY(QDir().mkpath(dir.path() + "/bridge/zones"));
  // Sets the mode outright, since what mkpath gives depends on the user's umask.
  QVERIFY(::chmod((dir.path() + "/bridge/zones").toLocal8Bit().constData(),
                  0755) == 0);
  // One save for each folder: the first has to create points/ with narrow rights, the second finds
  // zones/ already there and has to tighten it.
  QVERIFY(bridge::SavePointFacts(cache, 41.85, -87.65, SampleFacts()));
  QVERIFY(bridge::SaveStateZones(
      cache, "HI", {{"HIZ015", "Honolulu", {"HFO"}, "Pacific/Honolulu"}},
      1768431000));
  for (const QString& relative :
       {"bridge", "bridge/points", "bridge/zones",
        "bridge/points/41.85,-87.65.json", "bridge/zones/HI.json"}) {
    struct stat info {};
    const QString path = dir.path() + "/" + relative;
    // lstat looks at the entry itself and would not follow a link, so the mode checked is that of
    // what lies in the cache.
    QVERIFY2(::lstat(path.toLocal8Bit().constData(), &info) == 0,
             qPrintable(path));
    // Folders need the execute bit to be entered, files do not. Group and others get nothing in
    // either case.
    const unsigned expected = S_ISDIR(info.st_mode) ? 0700 : 0600;
    QVERIFY2((info.st_mode & 0777) == expected,
             qPrintable(relative + ": " + QString::number(info.st_mode & 0777, 8)));
  }
  // Nothing else left behind (no temporary file).
  QCOMPARE(QDir(dir.path() + "/bridge/points")
               .entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{"41.85,-87.65.json"});
}

// Builds the suite on the stack and returns qExec's result, 0 when nothing failed.
int RunCacheAndAddressesTest(int argc, char** argv) {
  CacheAndAddressesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "cache_and_addresses_test.moc"
