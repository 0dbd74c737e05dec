// The unit choice: its stored key, the rounding every conversion uses, and
// the figures of the days ahead. Expected figures are worked out by hand
// from the definitions (F = C * 9/5 + 32; 1 mile = 1.609344 km).
#include "units/units.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "platform/private_profile.h"
#include "settings/keys.h"
#include "units_test_suites.h"

using zephlow::units::UnitSystem;

// Repeated from shown_texts_test.cpp because each source file that puts the type in a table needs
// the declaration itself.
Q_DECLARE_METATYPE(UnitSystem)
Q_DECLARE_METATYPE(std::string)

class UnitsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void keyNamesTheSystem_data();
  void keyNamesTheSystem();
  void choiceIsKeptInItsOwnSection();

  void roundsHalvesAwayFromZero_data();
  void roundsHalvesAwayFromZero();

  void daysFigures_data();
  void daysFigures();

 private:
  std::unique_ptr<QTemporaryDir> config_;
};

// Qt Test calls this before every test function and every data row, so each starts with an empty
// configuration directory and no choice carried over from the row before.
void UnitsTest::init() {
  config_ = std::make_unique<QTemporaryDir>();
  // A failed check returns from init at once, before the variable is set, and Qt Test then skips
  // the test itself.
  QVERIFY(config_->isValid());
  qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
}

// Destroying the QTemporaryDir also deletes the directory and what was written there.
void UnitsTest::cleanup() { config_.reset(); }

void UnitsTest::keyNamesTheSystem_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<UnitSystem>("system");
  QTest::newRow("US") << "US" << UnitSystem::kUs;
  QTest::newRow("Metric") << "Metric" << UnitSystem::kMetric;
  QTest::newRow("UK") << "UK" << UnitSystem::kUk;
  QTest::newRow("letter case ignored") << "metric" << UnitSystem::kMetric;
  // An empty key and an unknown one both fall back to US, without an error.
  QTest::newRow("missing") << "" << UnitSystem::kUs;
  QTest::newRow("unknown") << "SI" << UnitSystem::kUs;
  // The whole key has to match; beginning with a known name is not enough.
  QTest::newRow("longer") << "Metrics" << UnitSystem::kUs;
}

void UnitsTest::keyNamesTheSystem() {
  QFETCH(QString, key);
  QFETCH(UnitSystem, system);
  QCOMPARE(zephlow::units::UnitSystemFromKey(key.toStdString()), system);
}

void UnitsTest::choiceIsKeptInItsOwnSection() {
  using zephlow::platform::ReadIniValue;
  namespace keys = zephlow::settings;
  // Must come before the first write: it checks the default when nothing is stored.
  QCOMPARE(zephlow::units::ReadUnitSystem(), UnitSystem::kUs);
  // Starts with a system other than the default and ends with US, so that reading US back shows a
  // stored choice replacing UK, not the fallback.
  for (const UnitSystem system :
       {UnitSystem::kMetric, UnitSystem::kUk, UnitSystem::kUs}) {
    QVERIFY(zephlow::units::WriteUnitSystem(system));
    QCOMPARE(zephlow::units::ReadUnitSystem(), system);
  }
  // The loop leaves US stored; Metric is written again so that the raw reads below have a known
  // value to find.
  QVERIFY(zephlow::units::WriteUnitSystem(UnitSystem::kMetric));
  QCOMPARE(ReadIniValue("Display", "Units", keys::kIniFile),
           std::string("Metric"));
  // The same key name in the general section must stay empty, which shows that the choice went to
  // "Display" alone.
  QCOMPARE(ReadIniValue(keys::kSectionSetting, "Units", keys::kIniFile),
           std::string());
}

void UnitsTest::roundsHalvesAwayFromZero_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<long>("whole");
  // The L suffixes matter: Qt Test checks each value's type against its column, and a plain 3 is
  // an int, not a long.
  QTest::newRow("2.5") << 2.5 << 3L;
  QTest::newRow("-2.5") << -2.5 << -3L;
  QTest::newRow("0.5") << 0.5 << 1L;
  QTest::newRow("-0.5") << -0.5 << -1L;
  QTest::newRow("2.4999") << 2.4999 << 2L;
  // A double would keep the sign of -0.4 after rounding and could print as "-0"; a long has no
  // negative zero.
  QTest::newRow("-0.4 is 0, not -0") << -0.4 << 0L;
  QTest::newRow("-0.0") << -0.0 << 0L;
}

void UnitsTest::roundsHalvesAwayFromZero() {
  QFETCH(double, value);
  QFETCH(long, whole);
  QCOMPARE(zephlow::units::RoundHalfAway(value), whole);
}

// The inputs are metric, so here it is the US figures that are computed. UK mixes the two: Celsius
// first, but speed in mph.
void UnitsTest::daysFigures_data() {
  QTest::addColumn<double>("celsius");
  QTest::addColumn<double>("kmh");
  QTest::addColumn<UnitSystem>("system");
  QTest::addColumn<std::string>("pair");
  QTest::addColumn<std::string>("temperature");
  QTest::addColumn<std::string>("speed");
  // 7.2 C = 44.96 F; 16.09344 km/h = 10 mph.
  QTest::newRow("US") << 7.2 << 16.09344 << UnitSystem::kUs
                      << std::string("45 F (7 C)") << std::string("45 F")
                      << std::string("10 mph");
  QTest::newRow("Metric") << 7.2 << 16.09344 << UnitSystem::kMetric
                          << std::string("7 C (45 F)") << std::string("7 C")
                          << std::string("16 km/h");
  QTest::newRow("UK") << 7.2 << 16.09344 << UnitSystem::kUk
                      << std::string("7 C (45 F)") << std::string("7 C")
                      << std::string("10 mph");
  // -17.5 C = 0.5 F: both halves go away from zero.
  QTest::newRow("halves") << -17.5 << 2.5 << UnitSystem::kMetric
                          << std::string("-18 C (1 F)") << std::string("-18 C")
                          << std::string("3 km/h");
  // -0.4 C = 31.28 F; 0.4 km/h = 0.25 mph.
  QTest::newRow("never -0")
      << -0.4 << 0.4 << UnitSystem::kUk << std::string("0 C (31 F)")
      << std::string("0 C") << std::string("0 mph");
}

void UnitsTest::daysFigures() {
  QFETCH(double, celsius);
  QFETCH(double, kmh);
  QFETCH(UnitSystem, system);
  QFETCH(std::string, pair);
  QFETCH(std::string, temperature);
  QFETCH(std::string, speed);
  // Both figures of the pair come from the unrounded Celsius. In the "halves" row -17.5 C gives
  // 0.5 F, shown as 1 F; starting from the rounded -18 C would give -0.4 F, shown as 0 F.
  QCOMPARE(zephlow::units::TemperaturePairText(celsius, system), pair);
  QCOMPARE(zephlow::units::TemperatureText(celsius, system), temperature);
  QCOMPARE(zephlow::units::SpeedText(kmh, system), speed);
}

int RunUnitsTests(int argc, char** argv) {
  UnitsTest test;
  return QTest::qExec(&test, argc, argv);
}

// The second suite runs even when the first has failures, since the counts are added up before the
// exit code is chosen.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failures = 0;
  failures += RunUnitsTests(argc, argv);
  failures += RunShownTextsTests(argc, argv);
  return failures == 0 ? 0 : 1;
}

#include "units_test.moc"
