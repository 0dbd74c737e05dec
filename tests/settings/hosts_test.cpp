/*
 * Checks how host names are read from the [Hosts] section of Zephlow.ini and how a host string is
 * recognised as a bridge host. init points XDG_CONFIG_HOME at a fresh temporary directory, so the
 * values a test writes with WriteIniValue are the ones that ReadHosts and ReadCamHost find. The
 * bridge host tests work on strings alone and touch no file.
 */
#include "hosts_test.h"

#include <QtTest>

#include "platform/private_profile.h"
#include "settings/bridge_host.h"
#include "settings/hosts.h"

namespace zephlow::settings {

void HostsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Must be read before the variable is overwritten on the next line; cleanup puts this value
  // back.
  saved_config_ = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
}

void HostsTest::cleanup() {
  // A null array means the variable was not set at all, which differs from set but empty, so it is
  // unset again and not set to an empty string.
  if (saved_config_.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved_config_);
  dir_.reset();
}

void HostsTest::DefaultsWithoutAFile() {
  const Hosts hosts = ReadHosts();
  QCOMPARE(hosts.ConditionsHost, std::string("conditions.bridge.invalid"));
  QCOMPARE(hosts.ForecastHost, std::string("forecast.bridge.invalid"));
  QCOMPARE(hosts.ConditionsHomePage, std::string("https://www.weather.gov/"));
  QCOMPARE(hosts.InfraredImageHost, std::string("infrared.bridge.invalid"));
  QCOMPARE(hosts.RadarImageHost, std::string("radar.bridge.invalid"));
  QCOMPARE(hosts.AboutLinkAddress, std::string("https://zephlow.example.org/"));
  QCOMPARE(hosts.ContactAddress, std::string("zephlow@example.org"));
}

void HostsTest::HostsSectionPointsElsewhere() {
  // The key is in lower case here and the section name is in lower case further down: both must
  // still be found, since names in the file match without regard to case.
  platform::WriteIniValue("Hosts", "conditionshost", "http://127.0.0.1:8080",
                          "Zephlow.ini");
  // An empty value counts as no value, so the default host stays.
  platform::WriteIniValue("Hosts", "ForecastHost", "", "Zephlow.ini");
  platform::WriteIniValue("hosts", "RadarImageHost", "127.0.0.1:9000",
                          "Zephlow.ini");
  const Hosts hosts = ReadHosts();
  QCOMPARE(hosts.ConditionsHost, std::string("http://127.0.0.1:8080"));
  QCOMPARE(hosts.ForecastHost, std::string("forecast.bridge.invalid"));  // empty
  // The value comes back as written: no scheme is added and the port is kept.
  QCOMPARE(hosts.RadarImageHost, std::string("127.0.0.1:9000"));
  QCOMPARE(hosts.InfraredImageHost, std::string("infrared.bridge.invalid"));
}

// The order of choice is the row's own key, then the shared key, then the default passed by the
// caller.
void HostsTest::CamHost_data() {
  QTest::addColumn<QString>("own");     // [Hosts] CamHost7
  QTest::addColumn<QString>("shared");  // [Hosts] CamHost
  QTest::addColumn<QString>("expected");
  QTest::newRow("neither: the row's default")
      << "" << "" << "www.cam.example.com";
  QTest::newRow("shared only") << "" << "http://127.0.0.1:8081"
                               << "http://127.0.0.1:8081";
  QTest::newRow("own wins over shared")
      << "http://127.0.0.1:8082" << "http://127.0.0.1:8081"
      << "http://127.0.0.1:8082";
}

void HostsTest::CamHost() {
  QFETCH(QString, own);
  QFETCH(QString, shared);
  QFETCH(QString, expected);
  // Empty columns are written too, so the first row also shows that empty entries fall through to
  // the default.
  platform::WriteIniValue("Hosts", "CamHost7", own.toStdString(),
                          "Zephlow.ini");
  platform::WriteIniValue("Hosts", "CamHost", shared.toStdString(),
                          "Zephlow.ini");
  // Another row's own host does not leak into row 7.
  platform::WriteIniValue("Hosts", "CamHost17", "http://127.0.0.1:1",
                          "Zephlow.ini");
  // A lookup that matched only part of a key name could take CamHost17 for row 7 and return port
  // 1.
  QCOMPARE(QString::fromStdString(ReadCamHost(7, "www.cam.example.com")),
           expected);
}

void HostsTest::BridgeHosts_data() {
  QTest::addColumn<QString>("host");
  QTest::addColumn<QString>("name");  // the host's name alone
  QTest::addColumn<bool>("bridged");
  QTest::newRow("the default") << "conditions.bridge.invalid"
                               << "conditions.bridge.invalid" << true;
  // The name is what remains once scheme, port and path are cut off and capitals are lowered.
  QTest::newRow("scheme, capitals, port and path")
      << "HTTPS://Conditions.Bridge.Invalid:443/iwin/"
      << "conditions.bridge.invalid" << true;
  QTest::newRow("a blank before, a dot after")
      << " radar.bridge.invalid." << "radar.bridge.invalid" << true;
  QTest::newRow("a query") << "cams.bridge.invalid?x=1"
                           << "cams.bridge.invalid" << true;
  // A bridge host needs a label in front of the domain, so the bare domain is not one.
  QTest::newRow("the domain alone") << "bridge.invalid" << "bridge.invalid"
                                    << false;
  // The text ends in "bridge.invalid" but has no dot before it, so a plain comparison of endings
  // would wrongly accept it.
  QTest::newRow("a look-alike") << "http://evilbridge.invalid"
                                << "evilbridge.invalid" << false;
  // Only the host part decides; the matching name after the slash is ignored.
  QTest::newRow("the name inside a path")
      << "http://127.0.0.1:8080/conditions.bridge.invalid" << "127.0.0.1"
      << false;
  QTest::newRow("empty") << "" << "" << false;
}

void HostsTest::BridgeHosts() {
  QFETCH(QString, host);
  QFETCH(QString, name);
  QFETCH(bool, bridged);
  QCOMPARE(QString::fromStdString(BridgeHostName(host.toStdString())), name);
  QCOMPARE(IsBridgeHost(host.toStdString()), bridged);
}

}  // namespace zephlow::settings
