// The real program and the real companion on the bridge: Zephlow with its
// default conditions host (conditions.bridge.invalid), the companion
// answering from the recorded answers of tests/fixtures/bridge that the
// fixture server serves on 127.0.0.1 (every [Sources] base points there).
// A user picks a US city, a zip code, a foreign station with a METAR, one
// without, and a city whose observations are stale; then the sources fail
// (500, 429, an empty body, no network) and each failure shows its
// caption with nothing half-written.
//
// run_bridge_e2e.py starts the X server, the tray host and the fixture
// server and hands their whereabouts in through the environment.
#include <QApplication>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "companion/bridge/bridge.h"
#include "companion/bridge/source_settings.h"
#include "companion/companion_keys.h"
#include "e2e_support.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "settings/hosts.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

namespace bridge = zephlow::companion::bridge;
using zephlow::e2e::Checked;
using zephlow::e2e::ChooseLocation;
using zephlow::e2e::kBridgeClock;
using zephlow::e2e::kErrorCaption;
using zephlow::e2e::kErrorGettingData;
using zephlow::e2e::kNotOnline;
using zephlow::e2e::kUnresolvableHost;
using zephlow::e2e::SaveScreenshot;
using zephlow::e2e::ValueLabels;
using zephlow::platform::ReadIniValue;
using zephlow::platform::RealPlatform;
using zephlow::platform::WriteIniValue;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

// PointSources gives a base to each key listed here. A source left out of the list would not be
// directed to the fixture server.
const QStringList& SourceKeys() {
  static const QStringList keys = {bridge::kKeyNwsApi, bridge::kKeyOpenMeteoApi,
                                   bridge::kKeyAviationWeatherApi};
  return keys;
}

// The labels in the order the rows give them.
const QStringList& ShownLabels() {
  // Position i here belongs to position i of a row's labels, so the two orders must change
  // together.
  static const QStringList names = {"lblConditions", "lblTemp2",  "lblHumid2",
                                    "lblWind2",      "lblPress2", "lblSky2",
                                    "lblVisible2"};
  return names;
}

}  // namespace

// One program instance lives through the whole suite, started in initTestCase and stopped in
// cleanupTestCase, so settings, presets and shown values carry over from row to row. Each row
// changes the source bases or picks a place, then compares the window, the tray, the request log
// and the message boxes. The slots run in the order declared, and failingSources relies on the
// Chicago preset and its known point left by bridgedWeather.
class BridgeWalk : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void bridgedWeather_data();
  void bridgedWeather();
  void failingSources_data();
  void failingSources();

 private:
  // Null until initTestCase has built the program.
  Form1* Window() const { return app_ ? app_->MainWindow() : nullptr; }
  QString LabelShown(const QString& name) const {
    return zephlow::e2e::LabelShown(Window(), name);
  }
  // This and Picture use app_ without a check, so they may be called only once the program is
  // running.
  QString Tip() const { return zephlow::e2e::TrayTip(*app_); }
  std::string Picture() const { return zephlow::e2e::TrayPicture(*app_); }
  // Every base at the recorded answers, then `overrides` ("NwsApi=...",
  // "$SITE" for the server).
  void PointSources(const QStringList& overrides = {});
  bool Choose(const QString& place, const QString& shot);
  bool Recall(const QString& caption);
  QStringList PresetCaptions() const {
    return zephlow::e2e::PresetCaptions(Window());
  }
  QStringList LeftoverFiles() const {
    return zephlow::e2e::FilesIn(env_.work_dir);
  }
  QString Note() const { return zephlow::e2e::CaptionAndTip(*app_); }
  void Shot(const QString& name) {
    SaveScreenshot(env_.artifacts, name, Note());
  }

  zephlow::e2e::Environment env_;
  std::unique_ptr<zephlow::e2e::RequestLog> requests_;
  std::unique_ptr<zephlow::e2e::MessageBoxAnswerer> answerer_;
  // Declared before app_, so that the program is destroyed before the platform it runs on, even if
  // cleanupTestCase is not reached.
  std::unique_ptr<RealPlatform> platform_;
  std::unique_ptr<App> app_;
};

void BridgeWalk::initTestCase() {
  // Without the environment that the script hands in nothing is started, and app_ stays null.
  if (!zephlow::e2e::ReadyToWalk("run_bridge_e2e.py", &env_)) return;
  requests_ = std::make_unique<zephlow::e2e::RequestLog>(env_.request_log);
  answerer_ = std::make_unique<zephlow::e2e::MessageBoxAnswerer>();
  // No [Hosts] section: the conditions go to the default bridge host.
  QCOMPARE(zephlow::settings::ReadHosts().ConditionsHost,
           std::string(bridge::kConditionsBridgeHost));
  // The clock and the source bases are in the settings file before the program is built, so no
  // request can go out on other values.
  WriteIniValue(zephlow::companion::kSectionCompanion, bridge::kKeyBridgeClock,
                kBridgeClock, zephlow::settings::kIniFile);
  PointSources();

  platform_ = std::make_unique<RealPlatform>(env_.program_dir.toStdString(),
                                             env_.work_dir.toStdString());
  app_ = std::make_unique<App>(platform_->platform, [] {});
  // The rows act on a window that is already up, so the program is shown here once and not again
  // by each row.
  zephlow::e2e::StartShown(*app_);
}

void BridgeWalk::cleanupTestCase() {
  // The program goes first because it was built on the platform. The short wait then runs the
  // event loop, letting events still pending be handled before the process ends.
  app_.reset();
  platform_.reset();
  QTest::qWait(50);
}

// Begins from the full set of fixture bases each time and writes all of them, so a call without
// overrides undoes whatever an earlier call changed.
void BridgeWalk::PointSources(const QStringList& overrides) {
  const QMap<QString, QString> folders = {
      {bridge::kKeyNwsApi, "/nws"},
      {bridge::kKeyOpenMeteoApi, "/open-meteo"},
      {bridge::kKeyAviationWeatherApi, "/aviationweather"}};
  QMap<QString, QString> bases;
  for (const QString& key : SourceKeys()) {
    bases[key] = env_.site_url + folders[key];
  }
  // Taken by value, because the next line edits it and the caller's list must stay as it was.
  for (QString line : overrides) {
    line.replace("$SITE", env_.site_url);
    // Splits at the first equals sign, so later ones stay in the value. An override must contain
    // one, and the part before it must be the exact key name; a different name would add a key and
    // leave the fixture base in force.
    const int equals = static_cast<int>(line.indexOf('='));
    bases[line.left(equals)] = line.mid(equals + 1);
  }
  for (auto it = bases.begin(); it != bases.end(); ++it) {
    WriteIniValue(bridge::kSectionSources, it.key().toStdString(),
                  it.value().toStdString(), zephlow::settings::kIniFile);
  }
}

// "USA/Illinois/Chicago", or a zip code.
bool BridgeWalk::Choose(const QString& place, const QString& shot) {
  // One part means a zip code; any other place must have all three parts, as they are read by
  // position. "35660" therefore fills only the zip argument, while "USA/Illinois/Chicago" fills
  // the first three and leaves the zip empty.
  const QStringList parts = place.split('/');
  QString error;
  const bool zip = parts.size() == 1;
  return Checked(
      ChooseLocation(
          Window(), zip ? QString() : parts[0], zip ? QString() : parts[1],
          zip ? QString() : parts[2], zip ? place : QString(),
          [&] {
            // An empty shot name means that no picture of the dialog is wanted, as in the failing
            // rows.
            if (!shot.isEmpty()) Shot(shot);
          },
          &error),
      error);
}

// Reaches a place through its preset caption instead of the dialog, and reports a failure in the
// same way as Choose.
bool BridgeWalk::Recall(const QString& caption) {
  QString error;
  return Checked(zephlow::e2e::RecallPreset(Window(), caption, &error), error);
}

// The rows list the requests in the order they must arrive. Each text is only the start of a
// request, so what follows it, such as the rest of a query, is left open.
void BridgeWalk::bridgedWeather_data() {
  QTest::addColumn<QString>("place");
  QTest::addColumn<QStringList>("asked");  // the first words of each request
  QTest::addColumn<QString>("caption");
  // lblConditions, lblTemp2, lblHumid2, lblWind2, lblPress2, lblSky2,
  // lblVisible2.
  QTest::addColumn<QStringList>("labels");
  QTest::addColumn<std::string>("picture");
  QTest::addColumn<QString>("zone");  // of the sun and moon labels
  QTest::addColumn<QString>("preset");

  // A US place takes three calls, each depending on the answer before it: the point gives a grid,
  // the grid gives its stations, and a station gives the latest observation.
  QTest::newRow("US city")
      << "USA/Illinois/Chicago"
      << QStringList{"GET /nws/points/41.85,-87.65",
                     "GET /nws/gridpoints/LOT/75,72/stations",
                     "GET /nws/stations/KMDW/observations/latest"}
      << "Zephlow - Chicago, Illinois"
      << QStringList{"Conditions at 4:53 PM CST",
                     "25 F (-4 C)",
                     "72%",
                     "WNW at 15 mph",
                     "30.10 in",
                     "Light Snow",
                     "2.5 miles"}
      << std::string("snow") << "CST"
      << "Chicago, IL";
  // The zip code is turned into coordinates without a request and then goes the same way as a
  // city. The title leaves the code out, while the preset keeps it in front of the name.
  QTest::newRow("zip code")
      << "35660"
      << QStringList{"GET /nws/points/34.7578,-87.6971",
                     "GET /nws/gridpoints/HUN/29,66/stations",
                     "GET /nws/stations/KMSL/observations/latest"}
      << "Zephlow - Sheffield, Alabama"
      << QStringList{"Conditions at 4:53 PM CST",
                     "73 F (23 C)",
                     "76%",
                     "NNE at 5 mph",
                     "30.08 in",
                     "Mostly Cloudy",
                     "10 miles"}
      << std::string("mcloudy") << "CST"
      << "35660 - Sheffield, AL";
  // One request by station id is enough here. The preset names the country and ends in "(O)", as
  // the other foreign row's does.
  QTest::newRow("foreign station with a METAR")
      << "Canada/Alberta/Banff"
      << QStringList{"GET /aviationweather/api/data/metar?ids=CWBA&format=json"}
      << "Zephlow - Banff, Canada"
      << QStringList{"Conditions at 3:53 PM MST",
                     "44 F (7 C)",
                     "82%",
                     "SSW at 14 mph",
                     "29.68 in",
                     "Overcast",
                     "10 miles"}
      << std::string("mcloudy") << "MST"
      << "Banff, Canada (O)";
  // This answer has no humidity, pressure or visibility to show, and those labels must read "n/a"
  // rather than keep the previous row's values.
  QTest::newRow("foreign station without one")
      << "Europe/United_Kingdom/Aviemore"
      << QStringList{"GET /open-meteo/v1/forecast?latitude=57.2&longitude=-3.83&"}
      << "Zephlow - Aviemore, United Kingdom"
      << QStringList{"Conditions at 11:00 PM GMT", "55 F (13 C)", "n/a",
                     "WNW at 7 mph", "n/a", "Mostly Clear", "n/a"}
      << std::string("sun") << "GMT" << "Aviemore, United Kingdom (O)";
  // Three stations are asked in turn, and when none has a fresh observation the forecast is asked
  // for the same coordinates as the point. That makes six requests, and pressure and visibility
  // become "n/a".
  QTest::newRow("stale observations fall back")
      << "USA/Illinois/Peoria"
      << QStringList{"GET /nws/points/40.6936,-89.589",
                     "GET /nws/gridpoints/ILX/40,75/stations",
                     "GET /nws/stations/KPIA/observations/latest",
                     "GET /nws/stations/KBMI/observations/latest",
                     "GET /nws/stations/KC75/observations/latest",
                     "GET "
                     "/open-meteo/v1/"
                     "forecast?latitude=40.6936&longitude=-89.589&"}
      << "Zephlow - Peoria, Illinois"
      << QStringList{"Conditions at 9:00 PM CST",
                     "18 F (-8 C)",
                     "64%",
                     "NW at 14 mph",
                     "n/a",
                     "Overcast",
                     "n/a"}
      << std::string("mcloudy") << "CST"
      << "Peoria, IL";
}

void BridgeWalk::bridgedWeather() {
  QFETCH(QString, place);
  QFETCH(QStringList, asked);
  QFETCH(QString, caption);
  QFETCH(QStringList, labels);
  QFETCH(std::string, picture);
  QFETCH(QString, zone);
  QFETCH(QString, preset);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());

  // Marked and armed before the choice, so that only this row's requests and messages are
  // compared; the log and the answerer serve the whole suite.
  requests_->Mark();
  answerer_->Arm();
  // The place was not reached, so the comparisons below would only add misleading failures.
  if (!Choose(place, "dialog - " + tag)) return;
  Shot("bridged - " + tag);

  QCOMPARE(answerer_->Texts(), QStringList());
  const QStringList requests = requests_->SinceMark();
  // The counts are compared first: an extra request fails the row, and the loop below can index
  // both lists.
  QCOMPARE(requests.size(), asked.size());
  for (int i = 0; i < asked.size(); ++i) {
    QVERIFY2(requests[i].startsWith(asked[i]), qPrintable(requests[i]));
  }
  QCOMPARE(Window()->windowTitle(), caption);
  for (int i = 0; i < ShownLabels().size(); ++i) {
    QCOMPARE(LabelShown(ShownLabels()[i]), labels[i]);
  }
  // The sun and moon: a time in the place's zone, or "n/a".
  const QRegularExpression event(
      QStringLiteral("^(n/a|1?[0-9]:[0-5][0-9] [AP]M \\(%1\\))$").arg(zone));
  // With the zone CST, "6:51 AM (CST)" and "n/a" pass, while "06:51 AM (CST)" or a time in another
  // zone does not. The exact minutes are left open.
  for (const char* name :
       {"lblSunrise2", "lblSunset2", "lblMoonrise2", "lblMoonset2"}) {
    QVERIFY2(event.match(LabelShown(name)).hasMatch(),
             qPrintable(name + (": " + LabelShown(name))));
  }
  // Five characters of "25 F (-4 C)" are "25 F" and the blank after it, so the tip has two blanks
  // before the ampersands and one at its end. The cut suits temperatures of two digits, which all
  // the rows have.
  QCOMPARE(Tip(), labels[1].left(5) + " && " + labels[5] + " ");
  QCOMPARE(Picture(), picture);
  QVERIFY(PresetCaptions().contains(preset));
  // The files used during the download must be gone from the work folder once the values are
  // shown.
  QCOMPARE(LeftoverFiles(), QStringList());
}

// Each row redirects one or more sources and fills either place or recall, leaving the other
// empty. An error answer brings a message box and the error caption; having no network brings only
// a caption.
void BridgeWalk::failingSources_data() {
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QString>("place");   // chosen in the dialog, or
  QTest::addColumn<QString>("recall");  // a preset recalled
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("caption");

  QTest::newRow("the weather service answers 500")
      << QStringList{"NwsApi=$SITE/_fixture/status/500"}
      << "USA/Alabama/Huntsville"
      << "" << QStringList{kErrorGettingData} << kErrorCaption;
  // This place is foreign and its failure has to come from the forecast source, so only that base
  // is changed.
  QTest::newRow("Open-Meteo answers 429")
      << QStringList{"OpenMeteoApi=$SITE/_fixture/status/429"}
      << "Europe/France/Cap_Cepet"
      << "" << QStringList{kErrorGettingData} << kErrorCaption;
  QTest::newRow("the weather service answers an empty body")
      << QStringList{"NwsApi=$SITE/_fixture/empty"}
      << "USA/Illinois/Springfield"
      << "" << QStringList{kErrorGettingData} << kErrorCaption;
  // All three bases are changed so that no source can be reached. A recalled preset is used, which
  // shows that a place already known fails in the same way.
  QTest::newRow("no network")
      << QStringList{QString("NwsApi=") + kUnresolvableHost,
                     QString("OpenMeteoApi=") + kUnresolvableHost,
                     QString("AviationWeatherApi=") + kUnresolvableHost}
      << ""
      << "Chicago, IL" << QStringList{} << kNotOnline;
}

void BridgeWalk::failingSources() {
  QFETCH(QStringList, sources);
  QFETCH(QString, place);
  QFETCH(QString, recall);
  QFETCH(QStringList, messages);
  QFETCH(QString, caption);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());

  // Taken before the sources change, as these are the last good values that must survive the
  // failure.
  QMap<QString, QString> before;
  for (const QString& name : ValueLabels()) before[name] = LabelShown(name);
  const QStringList presets_before = PresetCaptions();

  PointSources(sources);
  // The note is passed as a function, so it can describe the window at the moment it is called and
  // not at the time of arming.
  answerer_->Arm(env_.artifacts, "message - " + tag, [this] { return Note(); });
  const bool done = recall.isEmpty() ? Choose(place, {}) : Recall(recall);
  // The good bases are put back before any check can leave the function, or a failure here would
  // spoil the rows that follow.
  PointSources();
  if (!done) return;
  Shot("failed - " + tag);

  QCOMPARE(answerer_->Texts(), messages);
  QCOMPARE(Window()->windowTitle(), caption);
  // The stored mark tells the two kinds of failure apart: "X" where a message box was shown, "C"
  // where the network could not be reached.
  QCOMPARE(ReadIniValue(zephlow::settings::kSectionSetting,
                        zephlow::settings::kKeyDownloadRead,
                        zephlow::settings::kIniFile),
           std::string(messages.isEmpty() ? "C" : "X"));
  // Nothing half-written: no file, the last good values still shown, the
  // "network" picture left up, no new preset.
  QCOMPARE(LeftoverFiles(), QStringList());
  for (const QString& name : ValueLabels()) {
    QCOMPARE(LabelShown(name), before[name]);
  }
  QCOMPARE(Picture(), std::string("network"));
  // A place that failed must not be saved, so the presets are the same and in the same order as
  // before.
  QCOMPARE(PresetCaptions(), presets_before);

  // With the sources back, a known place shows again.
  answerer_->Arm();
  // A new mark leaves out the requests of the failing part, so the count below covers this recall
  // alone.
  requests_->Mark();
  if (!Recall("Chicago, IL")) return;
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Chicago, Illinois"));
  // The picture has moved on from "network", which shows that the failure left nothing stuck.
  QCOMPARE(Picture(), std::string("snow"));
  // Its point is known: one call.
  QCOMPARE(requests_->SinceMark().size(), 1);
  QCOMPARE(LeftoverFiles(), QStringList());
}

// Supplies a main function with its own QApplication, so this suite is a separate program and not
// one of those run by the dialogs' test main.
QTEST_MAIN(BridgeWalk)
#include "bridge_walk_test.moc"
