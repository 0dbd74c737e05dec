// The real program over the real ports, on a real X server with a tray
// host, fetching through the real companion from the fixture server: a
// user's walk through the location dialog, the Get Stats menu, the
// failures a user meets, a restart with a start-up location, and units
// chosen in the preferences.
//
// run_e2e.py starts the X server, the tray host and the fixture server and
// hands their whereabouts in through the environment (e2e_support.h).
// The slots run in order and build on each other, as a user's session
// does: the presets saved by the walk are the ones recalled later.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "e2e_support.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "settings/hosts.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

using zephlow::e2e::Checked;
using zephlow::e2e::ClickMenuItem;
using zephlow::e2e::kErrorCaption;
using zephlow::e2e::kErrorGettingData;
using zephlow::e2e::kNotOnline;
using zephlow::e2e::kUnresolvableHost;
using zephlow::e2e::MenuItem;
using zephlow::e2e::PickFromList;
using zephlow::e2e::SaveScreenshot;
using zephlow::e2e::ValueLabels;
using zephlow::e2e::VisibleWindow;
using zephlow::platform::ReadIniValue;
using zephlow::platform::RealPlatform;
using zephlow::platform::WriteIniValue;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

// What a page of tests/fixtures/site holds (make_pages.py writes them).
struct Page {
  const char* place;
  const char* observed;  // the observation time, before " on "
  const char* temperature;
  const char* humidity;
  const char* wind;
  const char* pressure;
  const char* sky;
  const char* visibility;
  const char* sunrise;
  const char* sunset;
  const char* moon_rise;
  const char* moon_set;
};

const QMap<QString, Page>& Pages() {
  static const QMap<QString, Page> pages = {
      {"chicago",
       {"Chicago, Illinois", "3:50 PM CDT", "72 F (22 C)", "45%",
        "NW at 12 mph", "30.02 in", "Partly Cloudy", "10 miles",
        "5:15 AM (CDT)", "8:27 PM (CDT)", "10:48 PM (CDT)", "8:31 AM (CDT)"}},
      {"broken bow",
       {"Broken Bow, Nebraska", "4:15 PM CDT", "81 F (27 C)", "38%",
        "S at 14 mph", "29.92 in", "Clear", "15 miles", "6:01 AM (CDT)",
        "9:05 PM (CDT)", "11:02 PM (CDT)", "9:12 AM (CDT)"}},
      {"coeur d'alene",
       {"Coeur D'Alene, Idaho", "1:53 PM PDT", "30 F (-1 C)", "80%",
        "NW at 10 mph", "30.10 in", "Light Snow", "2 miles", "5:10 AM (PDT)",
        "8:58 PM (PDT)", "10:40 PM (PDT)", "8:20 AM (PDT)"}},
      {"dallas",
       {"Dallas-Ft Worth, Texas", "3:53 PM CDT", "90 F (32 C)", "60%",
        "S at 4 mph", "29.85 in", "Thunderstorms and Rain", "7 miles",
        "6:18 AM (CDT)", "8:35 PM (CDT)", "11:20 PM (CDT)", "9:40 AM (CDT)"}},
      {"muscle shoals",
       {"Muscle Shoals, Alabama", "3:56 PM CDT", "77 F (25 C)", "65%",
        "E at 6 mph", "30.05 in", "Mostly Cloudy", "9 miles", "5:37 AM (CDT)",
        "8:03 PM (CDT)", "10:30 PM (CDT)", "8:55 AM (CDT)"}},
      {"banff",
       {"Banff, Canada", "9:00 AM MDT", "48 F (9 C)", "71%", "SW at 7 mph",
        "30.12 in", "Scattered Clouds", "25 miles", "5:29 AM (MDT)",
        "9:54 PM (MDT)", "11:56 PM (MDT)", "10:02 AM (MDT)"}},
      {"paris",
       {"Paris, France", "3:00 PM CEST", "64 F (18 C)", "77%", "W at 9 mph",
        "29.97 in", "Light Rain", "6 miles", "5:46 AM (CEST)", "9:55 PM (CEST)",
        "11:41 PM (CEST)", "10:15 AM (CEST)"}},
      {"london",
       {"London, United Kingdom", "2:50 PM BST", "59 F (15 C)", "88%",
        "SW at 8 mph", "30.01 in", "Haze", "4 miles", "4:43 AM (BST)",
        "9:18 PM (BST)", "11:12 PM (BST)", "9:45 AM (BST)"}},
      {"lima",
       {"Lima-Callao, Peru", "9:00 AM PET", "63 F (17 C)", "85%", "S at 7 mph",
        "29.94 in", "Light Drizzle", "5 miles", "6:27 AM (PET)",
        "5:48 PM (PET)", "10:05 PM (PET)", "10:50 AM (PET)"}},
  };
  return pages;
}

// What the main window shows for a page: the labels read as the user sees
// them (first line only), the caption, and the tray tip: the first five
// characters of the temperature, " && ", the sky and one blank.
QMap<QString, QString> ShownFor(const Page& page) {
  return {{"lblConditions", QStringLiteral("Conditions at ") + page.observed},
          {"lblSky2", page.sky},
          {"lblTemp2", page.temperature},
          {"lblHumid2", page.humidity},
          {"lblPress2", page.pressure},
          {"lblWind2", page.wind},
          {"lblVisible2", page.visibility},
          {"lblSunrise2", page.sunrise},
          {"lblSunset2", page.sunset},
          {"lblMoonrise2", page.moon_rise},
          {"lblMoonset2", page.moon_set}};
}

QString TipFor(const Page& page) {
  return QString::fromLatin1(page.temperature).left(5) +
         QStringLiteral(" && ") + page.sky + QLatin1Char(' ');
}

// "lblHeatIndex=100 F" pairs of a data row.
QMap<QString, QString> Pairs(const QStringList& pairs) {
  QMap<QString, QString> map;
  for (const QString& pair : pairs) {
    const int equals = pair.indexOf(QLatin1Char('='));
    map.insert(pair.left(equals), pair.mid(equals + 1));
  }
  return map;
}

}  // namespace

class EndToEndWalk : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void startsWithNothingChosen();
  void chooseThroughDialog_data();
  void chooseThroughDialog();
  void recallFromGetStats_data();
  void recallFromGetStats();
  void failures_data();
  void failures();
  void restartFetchesStartupLocation();
  void unitsChosenInPreferences();

 private:
  // Options > Preferences, the units list's entry `caption`, then Done.
  bool ChooseUnits(const QString& caption);
  // The labels as the screen shows them and a screen reader hears them,
  // and the tip the tray shows under the pointer.
  void CheckShown(const QMap<QString, QString>& labels, const QString& tip);
  void StartApp();
  void StopApp();
  Form1* Window() const { return app_ ? app_->MainWindow() : nullptr; }
  QString LabelShown(const QString& name) const {
    return zephlow::e2e::LabelShown(Window(), name);
  }
  QString Tip() const { return zephlow::e2e::TrayTip(*app_); }
  std::string Picture() const { return zephlow::e2e::TrayPicture(*app_); }
  QStringList PresetCaptions() const {
    return zephlow::e2e::PresetCaptions(Window());
  }
  void SetConditionsHost(const QString& host);
  // Both return false (with a QtTest failure) when the step cannot be done.
  bool ChooseInDialog(const QString& country, const QString& state,
                      const QString& city, const QString& zip,
                      const QString& shot);
  bool Recall(const QString& caption);
  QStringList LeftoverFiles() const {
    return zephlow::e2e::FilesIn(env_.work_dir);
  }
  // The caption and the tray tip go on the shot's strip.
  QString Note() const {
    return app_ ? zephlow::e2e::CaptionAndTip(*app_) : QString();
  }
  void Shot(const QString& name) {
    SaveScreenshot(env_.artifacts, name, Note());
  }

  zephlow::e2e::Environment env_;
  std::unique_ptr<zephlow::e2e::RequestLog> requests_;
  std::unique_ptr<zephlow::e2e::MessageBoxAnswerer> answerer_;
  std::unique_ptr<RealPlatform> platform_;
  std::unique_ptr<App> app_;
  int quits_ = 0;
};

void EndToEndWalk::initTestCase() {
  if (!zephlow::e2e::ReadyToWalk("run_e2e.py", &env_)) return;
  requests_ = std::make_unique<zephlow::e2e::RequestLog>(env_.request_log);
  answerer_ = std::make_unique<zephlow::e2e::MessageBoxAnswerer>();

  // Every host at the sample site.
  for (const char* key :
       {zephlow::settings::kHostConditions, zephlow::settings::kHostForecast,
        zephlow::settings::kHostInfrared, zephlow::settings::kHostRadar,
        zephlow::settings::kHostCam}) {
    WriteIniValue(zephlow::settings::kSectionHosts, key,
                  env_.site_url.toStdString(), zephlow::settings::kIniFile);
  }
  requests_->Mark();
  StartApp();
}

void EndToEndWalk::cleanupTestCase() { StopApp(); }

void EndToEndWalk::StartApp() {
  platform_ = std::make_unique<RealPlatform>(env_.program_dir.toStdString(),
                                             env_.work_dir.toStdString());
  app_ = std::make_unique<App>(platform_->platform, [this] { ++quits_; });
  zephlow::e2e::StartShown(*app_);
}

void EndToEndWalk::StopApp() {
  app_.reset();
  platform_.reset();
  QTest::qWait(50);
}

void EndToEndWalk::SetConditionsHost(const QString& host) {
  WriteIniValue(zephlow::settings::kSectionHosts,
                zephlow::settings::kHostConditions, host.toStdString(),
                zephlow::settings::kIniFile);
}

bool EndToEndWalk::ChooseInDialog(const QString& country, const QString& state,
                                  const QString& city, const QString& zip,
                                  const QString& shot) {
  QString error;
  return Checked(
      zephlow::e2e::ChooseLocation(
          Window(), country, state, city, zip, [&] { Shot(shot); }, &error),
      error);
}

bool EndToEndWalk::Recall(const QString& caption) {
  QString error;
  return Checked(zephlow::e2e::RecallPreset(Window(), caption, &error), error);
}

void EndToEndWalk::startsWithNothingChosen() {
  Shot("start");
  QCOMPARE(Window()->windowTitle(), QStringLiteral("Zephlow"));
  QCOMPARE(Tip(), QStringLiteral("Zephlow"));
  QCOMPARE(Picture(), std::string("program"));
  for (const QString& name : ValueLabels())
    QCOMPARE(LabelShown(name), QString());
  QCOMPARE(PresetCaptions(), QStringList{"(none selected)"});
  // No "Startup_loc": nothing is fetched.
  QCOMPARE(requests_->SinceMark(), QStringList());
}

void EndToEndWalk::chooseThroughDialog_data() {
  // clang-format off
  QTest::addColumn<QString>("country");
  QTest::addColumn<QString>("state");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("zip");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("request");  // as the fixture server logged it
  QTest::addColumn<std::string>("picture");
  QTest::addColumn<QString>("preset");
  QTest::addColumn<QStringList>("indices");  // heat index and wind chill

  QTest::newRow("US city") << "USA" << "Illinois" << "Chicago" << ""
                           << "chicago" << "GET /US/IL/Chicago.html"
                           << std::string("pcloudy") << "Chicago, IL"
                           << QStringList{};
  QTest::newRow("US city with a blank")
      << "USA" << "Nebraska" << "Broken Bow" << "" << "broken bow"
      << "GET /US/NE/Broken%20Bow.html" << std::string("sun")
      << "Broken Bow, NE" << QStringList{};
  QTest::newRow("US city with an apostrophe, cold and windy")
      << "USA" << "Idaho" << "Coeur_D'Alene" << "" << "coeur d'alene"
      << "GET /US/ID/Coeur_D'Alene.html" << std::string("snow")
      << "Coeur_D'Alene, ID"
      << QStringList{"lblWindChill=15 F", "lblHeatIndex=n/a F"};
  QTest::newRow("US city with a hyphen, hot and muggy")
      << "USA" << "Texas" << "Dallas-Ft_Worth" << "" << "dallas"
      << "GET /US/TX/Dallas-Ft_Worth.html" << std::string("bolt")
      << "Dallas-Ft_Worth, TX"
      << QStringList{"lblHeatIndex=100 F", "lblWindChill=90 F"};
  QTest::newRow("Canada") << "Canada" << "Alberta" << "Banff" << ""
                          << "banff" << "GET /global/stations/71122.html"
                          << std::string("scatter") << "Banff, Canada (O)"
                          << QStringList{};
  QTest::newRow("France") << "Europe" << "France" << "Paris" << ""
                          << "paris" << "GET /global/stations/07150.html"
                          << std::string("rain") << "Paris, France (O)"
                          << QStringList{};
  QTest::newRow("United Kingdom")
      << "Europe" << "United_Kingdom" << "London" << "" << "london"
      << "GET /global/stations/03772.html" << std::string("haze")
      << "London, United Kingdom (O)" << QStringList{};
  QTest::newRow("Peru") << "South America" << "Peru" << "Lima-Callao" << ""
                        << "lima" << "GET /global/stations/84628.html"
                        << std::string("mist") << "Lima-Callao, Peru (O)"
                        << QStringList{};
  QTest::newRow("zip code")
      << "" << "" << "" << "35660" << "muscle shoals"
      << "GET /cgi-bin/findweather/getForecast?query=35660"
      << std::string("mcloudy") << "35660 - Muscle Shoals, AL"
      << QStringList{};
  // clang-format on
}

void EndToEndWalk::chooseThroughDialog() {
  QFETCH(QString, country);
  QFETCH(QString, state);
  QFETCH(QString, city);
  QFETCH(QString, zip);
  QFETCH(QString, page);
  QFETCH(QString, request);
  QFETCH(std::string, picture);
  QFETCH(QString, preset);
  QFETCH(QStringList, indices);
  const Page& shown = Pages()[page];
  const QString tag = QString::fromLatin1(QTest::currentDataTag());
  const QStringList presets_before = PresetCaptions();

  requests_->Mark();
  answerer_->Arm();
  if (!ChooseInDialog(country, state, city, zip, "dialog - " + tag)) return;
  Shot("shown - " + tag);

  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(requests_->SinceMark(), QStringList{request});
  QCOMPARE(Window()->windowTitle(), QStringLiteral("Zephlow - ") + shown.place);
  const QMap<QString, QString> labels = ShownFor(shown);
  for (auto it = labels.begin(); it != labels.end(); ++it) {
    QCOMPARE(LabelShown(it.key()), it.value());
  }
  const QMap<QString, QString> computed = Pairs(indices);
  for (auto it = computed.begin(); it != computed.end(); ++it) {
    QCOMPARE(LabelShown(it.key()), it.value());
  }
  QCOMPARE(Tip(), TipFor(shown));
  QCOMPARE(Picture(), picture);
  QCOMPARE(Window()->StatusLine(),
           std::string("Thank you for using Zephlow..."));
  // The page is read and deleted; no request file stays behind.
  QCOMPARE(LeftoverFiles(), QStringList());
  // Each new place becomes the next Get Stats item.
  QStringList expected = presets_before;
  if (expected == QStringList{"(none selected)"}) expected.clear();
  expected << preset;
  QCOMPARE(PresetCaptions(), expected);
}

void EndToEndWalk::recallFromGetStats_data() {
  // clang-format off
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("request");
  QTest::addColumn<QString>("added");  // the preset the save adds, if any

  // Recalled, the blank becomes "_": the service knows both, and the save
  // keeps the new spelling as a preset of its own.
  QTest::newRow("US city with a blank")
      << "Broken Bow, NE" << "broken bow" << "GET /US/NE/Broken_Bow.html"
      << "Broken_Bow, NE";
  QTest::newRow("foreign city")
      << "Banff, Canada (O)" << "banff" << "GET /global/stations/71122.html"
      << "";
  QTest::newRow("zip code")
      << "35660 - Muscle Shoals, AL" << "muscle shoals"
      << "GET /cgi-bin/findweather/getForecast?query=35660" << "";
  QTest::newRow("US city") << "Chicago, IL" << "chicago"
                           << "GET /US/IL/Chicago.html" << "";
  // clang-format on
}

void EndToEndWalk::recallFromGetStats() {
  QFETCH(QString, caption);
  QFETCH(QString, page);
  QFETCH(QString, request);
  QFETCH(QString, added);
  const Page& shown = Pages()[page];
  QStringList expected_presets = PresetCaptions();
  if (!added.isEmpty()) expected_presets << added;

  requests_->Mark();
  answerer_->Arm();
  if (!Recall(caption)) return;
  Shot("recalled - " + QString::fromLatin1(QTest::currentDataTag()));

  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(requests_->SinceMark(), QStringList{request});
  QCOMPARE(Window()->windowTitle(), QStringLiteral("Zephlow - ") + shown.place);
  QCOMPARE(LabelShown("lblTemp2"), QString::fromLatin1(shown.temperature));
  QCOMPARE(LabelShown("lblSky2"), QString::fromLatin1(shown.sky));
  QCOMPARE(Tip(), TipFor(shown));
  QCOMPARE(PresetCaptions(), expected_presets);
  QCOMPARE(LeftoverFiles(), QStringList());
}

void EndToEndWalk::failures_data() {
  // clang-format off
  QTest::addColumn<QString>("host");  // ConditionsHost; "" for the site
  QTest::addColumn<QString>("recall");  // a preset to choose, or
  QTest::addColumn<QString>("city");    // an Illinois city from the dialog
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("labels_kept");  // the last good values stay
  QTest::addColumn<int>("at_least_ms");   // the first message comes no sooner

  QTest::newRow("server down")
      << zephlow::e2e::UnusedLoopbackUrl() << "Chicago, IL" << ""
      << QStringList{kErrorGettingData} << kErrorCaption << true << 0;
  QTest::newRow("host cannot be resolved")
      << kUnresolvableHost << "Chicago, IL" << "" << QStringList{}
      << kNotOnline << true << 0;
  QTest::newRow("page without a temperature")
      << "" << "" << "Peoria"
      << QStringList{
             "Error (P3) occurred parsing data.  Please try again in a few "
             "minutes."}
      << "Zephlow - Peoria, Illinois" << false << 0;
  // The companion gives up on a silent server before Zephlow's 31 polls
  // run out, so the wait ends on its error answer after most of them.
  QTest::newRow("server never answers")
      << env_.site_url + "/_fixture/stall?to=" << "Chicago, IL" << ""
      << QStringList{kErrorGettingData} << kErrorCaption << true << 20000;
  // clang-format on
}

void EndToEndWalk::failures() {
  QFETCH(QString, host);
  QFETCH(QString, recall);
  QFETCH(QString, city);
  QFETCH(QStringList, messages);
  QFETCH(QString, caption);
  QFETCH(bool, labels_kept);
  QFETCH(int, at_least_ms);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());

  QMap<QString, QString> before;
  for (const QString& name : ValueLabels()) before[name] = LabelShown(name);

  SetConditionsHost(host.isEmpty() ? env_.site_url : host);
  answerer_->Arm(env_.artifacts, "message - " + tag, [this] { return Note(); });
  const bool done = recall.isEmpty()
                        ? ChooseInDialog("USA", "Illinois", city, "", {})
                        : Recall(recall);
  SetConditionsHost(env_.site_url);
  if (!done) return;
  Shot("failed - " + tag);

  QCOMPARE(answerer_->Texts(), messages);
  if (!answerer_->seen().isEmpty()) {
    const qint64 after_ms = answerer_->seen().first().after_ms;
    qInfo("%s: the message came after %lld ms", qPrintable(tag), after_ms);
    QVERIFY2(after_ms >= at_least_ms, qPrintable(QString::number(after_ms)));
  }
  QCOMPARE(Window()->windowTitle(), caption);
  // The request put up the "network" picture; a failure leaves it there.
  QCOMPARE(Picture(), std::string("network"));
  if (labels_kept) {
    for (const QString& name : ValueLabels()) {
      QCOMPARE(LabelShown(name), before[name]);
    }
  } else {
    // The parse stopped after the observation line; with no temperature
    // the two indices stay empty too.
    QMap<QString, QString> shown;
    for (const QString& name : ValueLabels()) shown[name] = QString();
    shown["lblConditions"] = QStringLiteral("Conditions at 3:54 PM CDT");
    for (const QString& name : ValueLabels()) {
      QCOMPARE(LabelShown(name), shown[name]);
    }
  }
  QCOMPARE(Window()->StatusLine(),
           std::string("Thank you for using Zephlow..."));

  // With the service back, the same place shows again.
  answerer_->Arm();
  if (!Recall("Chicago, IL")) return;
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Chicago, Illinois"));
  QCOMPARE(Picture(), std::string("pcloudy"));
  QCOMPARE(LeftoverFiles(), QStringList());
}

void EndToEndWalk::restartFetchesStartupLocation() {
  const QStringList saved = PresetCaptions();
  const QString chosen = QStringLiteral("Banff, Canada (O)");
  const int chosen_index = static_cast<int>(saved.indexOf(chosen));
  QVERIFY(chosen_index >= 0);

  // A new start: the presets come back from the per-user store, and with
  // no start-up location nothing is fetched.
  StopApp();
  requests_->Mark();
  StartApp();
  QCOMPARE(PresetCaptions(), saved);
  QCOMPARE(Window()->windowTitle(), QStringLiteral("Zephlow"));
  QCOMPARE(requests_->SinceMark(), QStringList());

  // The start-up location, chosen in the preferences.
  QString error;
  QVERIFY2(ClickMenuItem(Window(), "mnuOptions",
                         MenuItem(Window(), "mnuOptions", "mnuPref"), &error),
           qPrintable(error));
  QPointer<QWidget> preferences;
  QVERIFY(QTest::qWaitFor(
      [&] { return (preferences = VisibleWindow("frmPref")); }, 5000));
  QVERIFY(QTest::qWaitForWindowExposed(preferences));
  QVERIFY2(PickFromList(preferences->findChild<QComboBox*>("cbo_startup"),
                        chosen, &error),
           qPrintable(error));
  Shot("preferences - start-up location");
  QCOMPARE(ReadIniValue(zephlow::settings::kSectionSetting,
                        zephlow::settings::kKeyStartupLoc,
                        zephlow::settings::kIniFile),
           std::to_string(chosen_index));
  QTest::mouseClick(preferences->findChild<QPushButton*>("cmdDone"),
                    Qt::LeftButton);
  QVERIFY(QTest::qWaitFor(
      [&] { return !preferences || !preferences->isVisible(); }, 5000));

  // The next start fetches it by itself.
  StopApp();
  requests_->Mark();
  answerer_->Arm();
  StartApp();
  Shot("restarted - fetched at start");
  const Page& banff = Pages()["banff"];
  QCOMPARE(requests_->SinceMark(),
           QStringList{"GET /global/stations/71122.html"});
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(Window()->windowTitle(), QStringLiteral("Zephlow - ") + banff.place);
  QCOMPARE(LabelShown("lblTemp2"), QString::fromLatin1(banff.temperature));
  QCOMPARE(Tip(), TipFor(banff));
  QCOMPARE(Picture(), std::string("scatter"));
  QCOMPARE(PresetCaptions(), saved);
  QCOMPARE(quits_, 0);
}

bool EndToEndWalk::ChooseUnits(const QString& caption) {
  QString error;
  if (!Checked(ClickMenuItem(Window(), "mnuOptions",
                             MenuItem(Window(), "mnuOptions", "mnuPref"),
                             &error),
               error)) {
    return false;
  }
  QPointer<QWidget> preferences;
  if (!Checked(QTest::qWaitFor(
                   [&] { return (preferences = VisibleWindow("frmPref")); },
                   5000),
               "the preferences did not open") ||
      !Checked(QTest::qWaitForWindowExposed(preferences), "not exposed") ||
      !Checked(PickFromList(preferences->findChild<QComboBox*>("cboUnits"),
                            caption, &error),
               error)) {
    return false;
  }
  Shot("preferences - " + caption);
  QTest::mouseClick(preferences->findChild<QPushButton*>("cmdDone"),
                    Qt::LeftButton);
  return Checked(QTest::qWaitFor(
                     [&] { return !preferences || !preferences->isVisible(); },
                     5000),
                 "the preferences stayed open");
}

void EndToEndWalk::CheckShown(const QMap<QString, QString>& labels,
                              const QString& tip) {
  // What a screen reader names each value.
  static const QMap<QString, QString> names = {
      {"lblTemp2", "Temperature"}, {"lblWind2", "Wind"},
      {"lblPress2", "Pressure"},   {"lblVisible2", "Visibility"},
      {"lblWindChill", "Wind Chill"}, {"lblHeatIndex", "Heat Index"},
      {"lblHumid2", "Humidity"},   {"lblSky2", "Sky Conditions"}};
  for (auto it = labels.begin(); it != labels.end(); ++it) {
    QCOMPARE(LabelShown(it.key()), it.value());
    auto* label = Window()->findChild<QLabel*>(it.key());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
    QVERIFY(heard != nullptr);
    QCOMPARE(heard->text(QAccessible::Name),
             names.value(it.key()) + ": " + it.value());
  }
  QCOMPARE(zephlow::e2e::HoveredTrayTip(), tip);
}

void EndToEndWalk::unitsChosenInPreferences() {
  // Banff, fetched at the start: 48 F (9 C), SW at 7 mph (11.3 km/h),
  // 30.12 in (1020.0 hPa), 25 miles (40.2 km); its wind chill is 42 F
  // (5.6 C), its heat index n/a below 80 F.
  const QMap<QString, QString> banff_us = {
      {"lblTemp2", "48 F (9 C)"},  {"lblWind2", "SW at 7 mph"},
      {"lblPress2", "30.12 in"},   {"lblVisible2", "25 miles"},
      {"lblWindChill", "42 F"},    {"lblHeatIndex", "n/a F"},
      {"lblHumid2", "71%"},        {"lblSky2", "Scattered Clouds"}};
  CheckShown(banff_us, "48 F  && Scattered Clouds ");
  if (QTest::currentTestFailed()) return;

  if (!ChooseUnits("Metric (C, km/h, hPa, km)")) return;
  QCOMPARE(ReadIniValue("Display", "Units", zephlow::settings::kIniFile),
           std::string("Metric"));
  CheckShown({{"lblTemp2", "9 C (48 F)"},
              {"lblWind2", "SW at 11 km/h"},
              {"lblPress2", "1020 hPa"},
              {"lblVisible2", "40 km"},
              {"lblWindChill", "6 C"},
              {"lblHeatIndex", "n/a C"},
              {"lblHumid2", "71%"},
              {"lblSky2", "Scattered Clouds"}},
             "9 C   && Scattered Clouds ");
  // The shot shows the tip up, as the pointer on the icon brings it.
  zephlow::e2e::HoveredTrayTip();
  Shot("units - Metric, Banff");
  zephlow::e2e::HideTrayTip();
  if (QTest::currentTestFailed()) return;

  // The next refresh comes in the same units; the comfort indices are
  // worked out from the page's own texts (72 F: 72 F, n/a F).
  answerer_->Arm();
  if (!Recall("Chicago, IL")) return;
  QCOMPARE(answerer_->Texts(), QStringList());
  CheckShown({{"lblTemp2", "22 C (72 F)"},
              {"lblWind2", "NW at 19 km/h"},
              {"lblPress2", "1017 hPa"},
              {"lblVisible2", "16 km"},
              {"lblWindChill", "22 C"},
              {"lblHeatIndex", "n/a C"}},
             "22 C  && Partly Cloudy ");
  zephlow::e2e::HoveredTrayTip();
  Shot("units - Metric, Chicago");
  zephlow::e2e::HideTrayTip();
  if (QTest::currentTestFailed()) return;

  // Back to US: every label and the tip as the page has them.
  if (!ChooseUnits("US (F, mph, inches, miles)")) return;
  const Page& chicago = Pages()["chicago"];
  QMap<QString, QString> us = ShownFor(chicago);
  us["lblWindChill"] = "72 F";
  us["lblHeatIndex"] = "n/a F";
  for (auto it = us.begin(); it != us.end(); ++it) {
    QCOMPARE(LabelShown(it.key()), it.value());
  }
  QCOMPARE(zephlow::e2e::HoveredTrayTip(), TipFor(chicago));
  zephlow::e2e::HideTrayTip();
  QCOMPARE(Tip(), TipFor(chicago));
  QCOMPARE(ReadIniValue("Display", "Units", zephlow::settings::kIniFile),
           std::string("US"));
}

QTEST_MAIN(EndToEndWalk)
#include "walk_test.moc"
