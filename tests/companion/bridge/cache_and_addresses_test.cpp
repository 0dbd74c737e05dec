// The bridge's plumbing: which hosts it answers, the source addresses it
// builds (a base with a port and a path prefix; an address from an answer
// asked at the configured base only), the User-Agent, and the point cache.
#include <QTemporaryDir>
#include <QtTest>

#include "companion/bridge/bridge.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/source_client.h"
#include "companion/bridge/source_settings.h"
#include "test_suites.h"

namespace bridge = zephlow::companion::bridge;

namespace {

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
};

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
  QTest::newRow("a bridge host without a handler")
      << "nowhere.bridge.invalid" << true << false;
  QTest::newRow("the domain alone") << "bridge.invalid" << false << false;
  QTest::newRow("a look-alike") << "evilbridge.invalid" << false << false;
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
  QCOMPARE(zephlow::settings::IsBridgeHost(host.toStdString()), bridged);
  QCOMPARE(bridge::HandlerFor(host.toStdString()) != nullptr, answered);
}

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
}

void CacheAndAddressesTest::sourceUrls() {
  QFETCH(QString, base);
  QFETCH(QString, path);
  QFETCH(QString, url);
  QCOMPARE(QString::fromStdString(
               bridge::SourceUrl(base.toStdString(), path.toStdString())),
           url);
}

void CacheAndAddressesTest::pathsOfAddresses_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("path");
  QTest::newRow("the station list")
      << "https://api.weather.gov/gridpoints/TAE/58,65/stations"
      << "/gridpoints/TAE/58,65/stations";
  QTest::newRow("letter case of the scheme") << "HTTPS://api.weather.gov/a?b=1"
                                             << "/a?b=1";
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
  QCOMPARE(bridge::UserAgentFor("me@example.org\r\nX-Evil: 1"),
           std::string("Zephlow/" ZEPHLOW_VERSION_TEXT
                       " (me@example.orgX-Evil: 1)"));
}

void CacheAndAddressesTest::pointCacheRoundTrip() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString() + "/bridge";
  const bridge::PointFacts facts = SampleFacts();
  QVERIFY(bridge::SavePointFacts(cache, 41.85, -87.65, facts));
  QVERIFY(QFile::exists(QString::fromStdString(cache) +
                        "/points/41.85,-87.65.json"));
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
  const std::time_t weeks = bridge::kPointCacheSeconds;
  QVERIFY(
      bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched + weeks - 1));
  QVERIFY(!bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched + weeks));
  // From the future (a clock set back): asked again.
  QVERIFY(!bridge::LoadPointFacts(cache, 41.85, -87.65, facts.fetched - 1));
}

void CacheAndAddressesTest::pointCacheDamage() {
  QTemporaryDir dir;
  const std::string cache = dir.path().toStdString();
  QDir().mkpath(dir.path() + "/points");
  const QString path = dir.path() + "/points/41.85,-87.65.json";
  for (const QByteArray& damage :
       {QByteArray("{\"fetched\": 1768431000, \"stations\": "),
        QByteArray("not json"), QByteArray(""),
        QByteArray("{\"fetched\": 1768431000, \"stations\": []}"),
        QByteArray("{\"fetched\": 1768431000, \"stations\": [\"../x\"]}")}) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damage);
    file.close();
    QVERIFY2(!bridge::LoadPointFacts(cache, 41.85, -87.65, 1768431000),
             damage.constData());
  }
}

int RunCacheAndAddressesTest(int argc, char** argv) {
  CacheAndAddressesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "cache_and_addresses_test.moc"
