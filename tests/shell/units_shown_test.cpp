// The units choice seen in the main window and the tray tip: the app over
// fake ports, a companion played by the fakes, the choice made in the
// preferences window. The labels keep the page's texts as their values (the
// comfort indices are computed from them); only what is shown changes.
// Expected figures are worked out from the definitions: 12 mph = 19.3 km/h,
// 30.02 inHg = 1016.6 hPa, 10 miles = 16.1 km, 100 F = 37.8 C.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>
#include <string>

#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell_test_suites.h"

using zephlow::platform::FakePlatform;
using zephlow::platform::NIM_MODIFY;
using zephlow::platform::TipText;
using zephlow::shell::App;
using zephlow::shell::Form1;
using zephlow::shell::Form1Command;

namespace {

using Shown = std::map<QString, QString>;  // label name -> what it shows

// Chicago.dat: 72 F (22 C), 45%, NW at 12 mph, 30.02 in, 10 miles; its
// heat index is "n/a F" (below 80 F) and its wind chill the temperature.
const Shown kChicagoUs = {{"lblTemp2", "72 F (22 C)"},
                          {"lblWind2", "NW at 12 mph"},
                          {"lblPress2", "30.02 in"},
                          {"lblVisible2", "10 miles"},
                          {"lblWindChill", "72 F"},
                          {"lblHeatIndex", "n/a F"},
                          {"lblHumid2", "45%"},
                          {"lblSky2", "Partly Cloudy"},
                          {"lblSunrise2", "5:15 AM (CDT)"}};
const Shown kChicagoMetric = {{"lblTemp2", "22 C (72 F)"},
                              {"lblWind2", "NW at 19 km/h"},
                              {"lblPress2", "1017 hPa"},
                              {"lblVisible2", "16 km"},
                              {"lblWindChill", "22 C"},
                              {"lblHeatIndex", "n/a C"},
                              {"lblHumid2", "45%"},
                              {"lblSky2", "Partly Cloudy"},
                              {"lblSunrise2", "5:15 AM (CDT)"}};
const Shown kChicagoUk = {{"lblTemp2", "22 C (72 F)"},
                          {"lblWind2", "NW at 12 mph"},
                          {"lblPress2", "1017 hPa"},
                          {"lblVisible2", "10 miles"},
                          {"lblWindChill", "22 C"},
                          {"lblHeatIndex", "n/a C"},
                          {"lblHumid2", "45%"},
                          {"lblSky2", "Partly Cloudy"},
                          {"lblSunrise2", "5:15 AM (CDT)"}};
// Dallas: 90 F (32 C), 60%, S at 4 mph, 29.85 in (1010.8 hPa), 7 miles
// (11.3 km); heat index 100 F, wind chill the temperature.
const Shown kDallasMetric = {
    {"lblTemp2", "32 C (90 F)"}, {"lblWind2", "S at 6 km/h"},
    {"lblPress2", "1011 hPa"},   {"lblVisible2", "11 km"},
    {"lblWindChill", "32 C"},    {"lblHeatIndex", "38 C"},
    {"lblHumid2", "60%"}};
const Shown kDallasUs = {
    {"lblTemp2", "90 F (32 C)"}, {"lblWind2", "S at 4 mph"},
    {"lblPress2", "29.85 in"},   {"lblVisible2", "7 miles"},
    {"lblWindChill", "90 F"},    {"lblHeatIndex", "100 F"},
    {"lblHumid2", "60%"}};

// What a screen reader names each value.
const std::map<QString, QString> kSpokenNames = {
    {"lblTemp2", "Temperature"},    {"lblWind2", "Wind"},
    {"lblPress2", "Pressure"},      {"lblVisible2", "Visibility"},
    {"lblWindChill", "Wind Chill"}, {"lblHeatIndex", "Heat Index"},
    {"lblHumid2", "Humidity"},      {"lblSky2", "Sky Conditions"},
    {"lblSunrise2", "Sunrise"}};

QByteArray Fixture(const QString& path) {
  QFile file(QStringLiteral(ZEPHLOW_FIXTURES) + "/" + path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

class UnitsShownTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void switchingShowsEveryValueInTheUnits();
  void nextRefreshIsShownInTheChosenUnits();
  void startsInTheStoredUnits();

 private:
  void Start();
  // A refresh of `region`/`city` whose companion stores `page` (a fixture).
  void Refresh(const char* region, const char* city, const QString& page);
  // Picks the entry `index` of the preferences' units list, as a user does.
  void ChooseUnits(int index);
  void CheckShown(const Shown& expected, const char* where);
  QString ShownTip() const;
  std::string WrittenTip() const { return TipText(app_->TrayRecord()); }
  std::string Written(zephlow::conditions::Field field) const {
    return app_->MainWindow()->LabelText(field);
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<FakePlatform> fakes_;
  std::unique_ptr<App> app_;
};

void UnitsShownTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  QDir().mkpath(dir_->filePath("work"));
  qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toLocal8Bit());
  fakes_ =
      std::make_unique<FakePlatform>(".", dir_->filePath("work").toStdString());
  app_ = std::make_unique<App>(fakes_->platform, [] {});
}

void UnitsShownTest::cleanup() {
  app_.reset();
  fakes_.reset();
  QDir::setCurrent(QDir::tempPath());
  dir_.reset();
}

void UnitsShownTest::Start() {
  app_->Start();
  QVERIFY(app_->MainWindow() != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(app_->MainWindow()));
}

void UnitsShownTest::Refresh(const char* region, const char* city,
                             const QString& page) {
  const QByteArray bytes = Fixture(page);
  QVERIFY(!bytes.isEmpty());
  const QString work = dir_->filePath("work");
  fakes_->launcher.on_start = [work, bytes](const auto& call) {
    if (!call.arguments.empty()) return;
    QFile file(work + "/" +
               QString::fromStdString(zephlow::platform::ReadIniValue(
                   "Stuff", "outfile", zephlow::settings::kIniFile)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  // The status comes with the first poll of this refresh.
  fakes_->sleeper.on_sleep = [first = fakes_->sleeper.sleeps + 1](int sleep) {
    if (sleep == first) {
      zephlow::platform::WriteIniValue("Setting", "download", "Y",
                                       zephlow::settings::kIniFile);
    }
  };
  app_->session().SelectedRegion = region;
  app_->session().SelectedCity = city;
  app_->session().ZipQuery.clear();
  app_->RefreshConditions();
  QCOMPARE(fakes_->messages.Texts(), std::vector<std::string>{});
}

void UnitsShownTest::ChooseUnits(int index) {
  emit app_->MainWindow()->CommandChosen(Form1Command::kPreferences, 0);
  QWidget* preferences = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmPref" && widget->isVisible()) {
      preferences = widget;
    }
  }
  QVERIFY(preferences != nullptr);
  auto* units = preferences->findChild<QComboBox*>("cboUnits");
  QVERIFY(units != nullptr);
  units->setCurrentIndex(index);
  emit units->activated(index);
}

void UnitsShownTest::CheckShown(const Shown& expected, const char* where) {
  for (const auto& [name, text] : expected) {
    const auto* label = app_->MainWindow()->findChild<QLabel*>(name);
    QVERIFY2(label != nullptr, qPrintable(name));
    QVERIFY2(label->text() == text,
             qPrintable(QStringLiteral("%1, %2 shows \"%3\", not \"%4\"")
                            .arg(where, name, label->text(), text)));
    // A screen reader hears what is shown.
    const QString heard = kSpokenNames.at(name) + ": " + text;
    QCOMPARE(label->accessibleName(), heard);
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                 ->text(QAccessible::Name),
             heard);
  }
}

QString UnitsShownTest::ShownTip() const {
  // What the tray shows: the tip of the last record it was sent.
  for (auto it = fakes_->notify.sent.rbegin(); it != fakes_->notify.sent.rend();
       ++it) {
    if (it->first == NIM_MODIFY) {
      return QString::fromStdString(TipText(it->second));
    }
  }
  return {};
}

void UnitsShownTest::switchingShowsEveryValueInTheUnits() {
  using zephlow::conditions::Field;
  Start();
  Refresh("IL", "Chicago", "conditions/Chicago.dat");
  CheckShown(kChicagoUs, "US");
  QCOMPARE(ShownTip(), QStringLiteral("72 F  && Partly Cloudy "));
  const std::string temperature = Written(Field::lblTemp2);
  const std::string wind_chill = Written(Field::lblWindChill);
  const std::string heat_index = Written(Field::lblHeatIndex);
  QVERIFY(temperature.starts_with("72 F (22 C)\r\n"));
  QCOMPARE(wind_chill, std::string("72 F"));
  QCOMPARE(heat_index, std::string("n/a F"));
  const auto sent_in_us = fakes_->notify.sent.size();

  const struct {
    int index;
    const Shown& shown;
    const char* tip;
    const char* name;
  } steps[] = {{1, kChicagoMetric, "22 C  && Partly Cloudy ", "Metric"},
               {2, kChicagoUk, "22 C  && Partly Cloudy ", "UK"},
               {0, kChicagoUs, "72 F  && Partly Cloudy ", "US again"}};
  for (const auto& step : steps) {
    ChooseUnits(step.index);
    CheckShown(step.shown, step.name);
    QCOMPARE(ShownTip(), QString::fromLatin1(step.tip));
    // The values stay as written: the record, the labels' texts.
    QCOMPARE(WrittenTip(), std::string("72 F  && Partly Cloudy "));
    QCOMPARE(Written(Field::lblTemp2), temperature);
    QCOMPARE(Written(Field::lblWindChill), wind_chill);
    QCOMPARE(Written(Field::lblHeatIndex), heat_index);
  }
  // One record sent for each change, nothing else.
  QCOMPARE(fakes_->notify.sent.size(), sent_in_us + 3);
  // Choosing what is already chosen sends nothing.
  ChooseUnits(0);
  QCOMPARE(fakes_->notify.sent.size(), sent_in_us + 3);
  QCOMPARE(zephlow::platform::ReadIniValue("Display", "Units",
                                           zephlow::settings::kIniFile),
           std::string("US"));
}

void UnitsShownTest::nextRefreshIsShownInTheChosenUnits() {
  using zephlow::conditions::Field;
  Start();
  // The indices as a US refresh of the page computes them.
  Refresh("TX", "Dallas-Ft_Worth", "site/US/TX/Dallas-Ft_Worth.html");
  CheckShown(kDallasUs, "US");
  const std::string wind_chill = Written(Field::lblWindChill);
  const std::string heat_index = Written(Field::lblHeatIndex);

  ChooseUnits(1);
  Refresh("IL", "Chicago", "conditions/Chicago.dat");
  CheckShown(kChicagoMetric, "Metric, Chicago");
  QCOMPARE(ShownTip(), QStringLiteral("22 C  && Partly Cloudy "));
  Refresh("TX", "Dallas-Ft_Worth", "site/US/TX/Dallas-Ft_Worth.html");
  CheckShown(kDallasMetric, "Metric, Dallas");
  QCOMPARE(ShownTip(), QStringLiteral("32 C  && Thunderstorms and Rain "));
  QCOMPARE(WrittenTip(), std::string("90 F  && Thunderstorms and Rain "));
  // Computed from the page's own texts, whatever is shown.
  QCOMPARE(Written(Field::lblWindChill), wind_chill);
  QCOMPARE(Written(Field::lblHeatIndex), heat_index);

  ChooseUnits(0);
  CheckShown(kDallasUs, "US again");
  QCOMPARE(ShownTip(), QStringLiteral("90 F  && Thunderstorms and Rain "));
}

void UnitsShownTest::startsInTheStoredUnits() {
  QVERIFY(zephlow::platform::WriteIniValue("Display", "Units", "UK",
                                           zephlow::settings::kIniFile));
  Start();
  Refresh("IL", "Chicago", "conditions/Chicago.dat");
  CheckShown(kChicagoUk, "UK from the settings");
  QCOMPARE(ShownTip(), QStringLiteral("22 C  && Partly Cloudy "));

  // A main window loaded again after Exit shows the same units.
  app_->MainWindow()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(app_->MainWindow() == nullptr);
  app_->RestoreMainWindow();
  QVERIFY(app_->MainWindow() != nullptr);
  QCOMPARE(app_->MainWindow()->unit_system(), zephlow::units::UnitSystem::kUk);
  Refresh("IL", "Chicago", "conditions/Chicago.dat");
  CheckShown(kChicagoUk, "UK after a reload");
}

int RunUnitsShownTests(int argc, char** argv) {
  UnitsShownTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "units_shown_test.moc"
