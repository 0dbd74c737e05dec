// The real program and the real companion on the bridge, with every
// [Sources] base at the fixture server and every [Hosts] key left at its
// default (the *.bridge.invalid names): a user's walk through the Forecast
// (zone and county), the Warnings (with alerts and with none), the three
// images, a cam and the automatic wallpaper, and the failures a user meets
// there.
//
// run_bridge_e2e.py starts the X server, the tray host and the
// fixture server and hands their whereabouts in through the environment
// (e2e_support.h). The slots run in order and build on each other.
//
// The forecast and image waits end early only on "Y": a failure shows its
// message after the whole wait (five minutes for a forecast). The failures
// run on a clock thirty times faster, so the same 201 polls take seconds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "companion/bridge/bridge.h"
#include "companion/bridge/source_settings.h"
#include "companion/companion_keys.h"
#include "e2e_support.h"
#include "images/image_box.h"
#include "locations/preset_menu_view.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

using zephlow::e2e::Checked;
using zephlow::e2e::ClickMenuItem;
using zephlow::e2e::kBridgeClock;
using zephlow::e2e::kErrorGettingForecast;
using zephlow::e2e::kErrorGettingImage;
using zephlow::e2e::MenuItem;
using zephlow::e2e::PickFromList;
using zephlow::e2e::SaveScreenshot;
using zephlow::e2e::VisibleWindow;
using zephlow::platform::WriteIniValue;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

namespace bridge = zephlow::companion::bridge;

// Both warnings slots compare this with the window's first line as a whole. Lines() trims nothing,
// so the leading blanks and the wide spacing count.
constexpr char kHeading[] =
    "                        W A R N I N G S   and   A D V I S O R I E S ";
constexpr char kClosing[] = "--- End of Warnings --";

// A sleeper that can run faster than the clock, for the waits that only
// end at their limit.
class WalkSleeper : public zephlow::platform::Sleeper {
 public:
  // The division drops the remainder: at speed 30 a wait of 1500 ms lasts 50 ms, and one shorter
  // than 30 ms becomes 0.
  void Sleep(int milliseconds) override { real_.Sleep(milliseconds / speed_); }
  // The speed is a divisor and must not be 0. The sleeper is shared by the whole run, so a slot
  // that raises the speed puts it back to 1 as soon as its wait is over.
  void SetSpeed(int speed) { speed_ = speed; }

 private:
  zephlow::platform::QtSleeper real_;
  int speed_ = 1;
};

// The real ports with the walk's sleeper.
struct WalkPlatform {
  // The walk's sleeper takes the first place, where the real one would go; the other ports come
  // from `real`. The values are matched by position, so their order must follow that of Platform.
  WalkPlatform(const std::string& program_dir, const std::string& work_dir)
      : real(program_dir, work_dir), platform{sleeper,       real.launcher,
                                              real.messages, real.cursor,
                                              real.browser,  real.store,
                                              real.notify,   real.memory,
                                              real.pictures, program_dir,
                                              work_dir} {}
  // Members are initialised in the order declared here, whatever the constructor's list says.
  // `platform` is built from the other two, so it has to stay last.
  zephlow::platform::RealPlatform real;
  WalkSleeper sleeper;
  zephlow::platform::Platform platform;
};

// Splits into lines and drops the one empty entry that a final newline leaves: "a\nb\n" gives two
// lines, "a\n\n" gives "a" and an empty one. An empty text gives an empty list.
QStringList Lines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// One App lives through all the slots, which Qt Test runs in the order they are declared. The
// forecast slots and the first warnings slot need the California place of
// choosesCaliforniaPlace(), and the wallpaper slot recalls the Chicago preset that
// warningsInEffect() brings in. A slot moved or run alone loses what it builds on.
class ForecastBridgeWalk : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void choosesCaliforniaPlace();
  void zoneForecast_data();
  void zoneForecast();
  void warningsNoneInEffect();
  void forecastFailures_data();
  void forecastFailures();
  void warningsInEffect();
  void images_data();
  void images();
  void pictureThatIsNone();
  void camOfTheOldTable();
  void automaticWallpaper();

 private:
  // Null until initTestCase() has made the App and again after cleanup. Note() allows for that;
  // the slots use the window unchecked.
  Form1* Window() const { return app_ ? app_->MainWindow() : nullptr; }
  // Reads the caption at the moment of the call. Slots that expect a message hand this to the
  // answerer in a lambda, so that the note is made when it is wanted and not when the answerer is
  // armed.
  QString Note() const {
    return Window()
               ? QStringLiteral("caption: \"%1\"").arg(Window()->windowTitle())
               : QString();
  }
  // Takes the caption from the caller because the window in the picture is a forecast, warnings or
  // image window, while Note() speaks of the main one.
  void Shot(const QString& name, const QString& caption) {
    SaveScreenshot(env_.artifacts, name,
                   QStringLiteral("window caption: \"%1\"").arg(caption));
  }
  // Appends the path to the fixture server's address, so it needs its leading slash. The failure
  // slots call this while the program is running and count on the next request using the new base.
  void SetSource(const char* key, const QString& path) {
    WriteIniValue(bridge::kSectionSources, key,
                  (env_.site_url + path).toStdString(),
                  zephlow::settings::kIniFile);
  }
  void ServeAllSources();
  QStringList LeftoverFiles() const {
    return zephlow::e2e::FilesIn(env_.work_dir);
  }
  // All return false (with a QtTest failure) when the step cannot be done.
  bool ChooseCity(const QString& state, const QString& city);
  bool Recall(const QString& caption);
  bool ShowForecast(const QString& county, QPlainTextEdit** text);
  bool ShowWarnings(QPlainTextEdit** text);

  zephlow::e2e::Environment env_;
  // SinceMark() gives the requests logged after the last Mark(), so a slot marks before the action
  // whose requests it compares.
  std::unique_ptr<zephlow::e2e::RequestLog> requests_;
  // Armed anew by each slot before its action, so that Texts() holds that slot's messages and none
  // from an earlier one.
  std::unique_ptr<zephlow::e2e::MessageBoxAnswerer> answerer_;
  std::unique_ptr<WalkPlatform> platform_;
  std::unique_ptr<App> app_;
  // Lies outside the work folder, so the copy never turns up in LeftoverFiles().
  QString wallpaper_copy_;
};

// The settings are written before the App is built, so its start already finds the fixture server.
// If the environment is not ready, the pointers stay null, which the resets in cleanupTestCase()
// tolerate.
void ForecastBridgeWalk::initTestCase() {
  if (!zephlow::e2e::ReadyToWalk("run_bridge_e2e.py", &env_)) return;
  requests_ = std::make_unique<zephlow::e2e::RequestLog>(env_.request_log);
  answerer_ = std::make_unique<zephlow::e2e::MessageBoxAnswerer>();

  // [Hosts] stays empty: every host is its bridge name. The sources are
  // the fixture server; the wallpaper "tool" keeps a copy of the picture.
  ServeAllSources();
  WriteIniValue(zephlow::companion::kSectionCompanion, bridge::kKeyBridgeClock,
                kBridgeClock, zephlow::settings::kIniFile);
  wallpaper_copy_ = QDir(env_.work_dir).absoluteFilePath("../wallpaper-copy");
  // The picture's path takes the place of %f. Plain cp leaves a file that automaticWallpaper() can
  // compare byte for byte with the picture fetched.
  WriteIniValue(zephlow::companion::kSectionCompanion,
                zephlow::companion::kKeyWallpaperCommand,
                ("cp %f " + wallpaper_copy_).toStdString(),
                zephlow::settings::kIniFile);

  platform_ = std::make_unique<WalkPlatform>(env_.program_dir.toStdString(),
                                             env_.work_dir.toStdString());
  app_ = std::make_unique<App>(platform_->platform, [] {});
  zephlow::e2e::StartShown(*app_);
}

void ForecastBridgeWalk::cleanupTestCase() {
  // The App was built on the platform's ports, so it has to go first.
  app_.reset();
  platform_.reset();
}

// A prefix of its own for each source shows in the request log which one was asked.
// forecastFailures() and pictureThatIsNone() write "/nws" and "/radar" back themselves, so a
// prefix changed here must change there too.
void ForecastBridgeWalk::ServeAllSources() {
  SetSource(bridge::kKeyNwsApi, "/nws");
  SetSource(bridge::kKeyOpenMeteoApi, "/open-meteo");
  SetSource(bridge::kKeyAviationWeatherApi, "/aviationweather");
  SetSource(bridge::kKeyGoesImages, "/goes");
  SetSource(bridge::kKeyRadarImages, "/radar");
}

bool ForecastBridgeWalk::ChooseCity(const QString& state, const QString& city) {
  QString error;
  return Checked(zephlow::e2e::ChooseLocation(Window(), QStringLiteral("USA"),
                                              state, city, {}, {}, &error),
                 error);
}

bool ForecastBridgeWalk::Recall(const QString& caption) {
  QString error;
  return Checked(zephlow::e2e::RecallPreset(Window(), caption, &error), error);
}

// An empty county asks for the zone forecast. On an error `*text` is left as it was, so callers
// start it at null and read it only after true.
bool ForecastBridgeWalk::ShowForecast(const QString& county,
                                      QPlainTextEdit** text) {
  QString error;
  QWidget* window =
      zephlow::e2e::FetchTextForecast(Window(), county, 60000, &error);
  if (!Checked(error.isEmpty(), error)) return false;
  *text = window ? window->findChild<QPlainTextEdit*>("txtForecast") : nullptr;
  if (*text == nullptr) {
    // qFail() records the failure but does not leave the function; the return value is what makes
    // the calling slot stop.
    QTest::qFail("no forecast window", __FILE__, __LINE__);
    return false;
  }
  return true;
}

bool ForecastBridgeWalk::ShowWarnings(QPlainTextEdit** text) {
  *text = nullptr;
  QMenuBar* bar = Window()->menuBar();
  QAction* warnings = nullptr;
  // Warnings is an entry of the menu bar itself, not an item of a menu, so it is looked up by
  // object name among the bar's own actions and clicked at its centre.
  for (QAction* action : bar->actions()) {
    if (action->objectName() == QLatin1String("mnuWarnings")) warnings = action;
  }
  if (warnings == nullptr) {
    QTest::qFail("no Warnings entry", __FILE__, __LINE__);
    return false;
  }
  // The entry's handler runs the whole download and reading.
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->actionGeometry(warnings).center());
  QWidget* window = nullptr;
  // The assignment inside the lambda is meant: qWaitFor() repeats it until a window is found, and
  // `window` then holds it for the next line.
  if (QTest::qWaitFor([&] { return (window = VisibleWindow("frmWarnings")); },
                      5000)) {
    *text = window->findChild<QPlainTextEdit*>("txtWarnings");
  }
  if (*text == nullptr) {
    QTest::qFail("no warnings window", __FILE__, __LINE__);
    return false;
  }
  return true;
}

void ForecastBridgeWalk::choosesCaliforniaPlace() {
  requests_->Mark();
  answerer_->Arm();
  if (!ChooseCity("California", "Los_Angeles")) return;
  // Taken before the comparisons, because a failing QCOMPARE leaves the slot at once and the
  // picture is most wanted then.
  SaveScreenshot(env_.artifacts, "conditions of Los Angeles", Note());
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Los Angeles, California"));
  // The place leads to a grid point, the grid point to its stations, and the station to its latest
  // observation. The whole list is compared, so an extra or a reordered request fails too.
  QCOMPARE(requests_->SinceMark(),
           (QStringList{"GET /nws/points/34.0522,-118.2437",
                        "GET /nws/gridpoints/LOX/154,44/stations",
                        "GET /nws/stations/KCQT/observations/latest"}));
}

// The rows depend on their order: the first one fills the zone cache. Either of the others run
// alone would ask for the zones itself and fail on its request list.
void ForecastBridgeWalk::zoneForecast_data() {
  QTest::addColumn<QString>("county");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("first");  // the first line shown
  QTest::addColumn<QString>("last");
  QTest::addColumn<int>("segments");  // "$$" lines shown
  // The state's zone list is asked for once, then kept in the cache.
  QTest::addColumn<bool>("asks_zones");
  // clang-format off
  QTest::newRow("a county of the state")
      << "Orange" << QStringList{}
      << "Zephlow - Text Forecast for Orange county"
      << "Orange County Coastal Areas-" << "$$" << 1 << true;
  // Shows the same text as the row without a county, with the same first line and the same 4
  // segments. The caption differs: it stays at the search for the county.
  QTest::newRow("a county that is not there: the whole state")
      << "Kern"
      << QStringList{"Sorry, 'Kern' county wasn't found.  I'll show you the "
                     "state zone forecast..."}
      << "Zephlow - parsing - looking for Kern county..."
      << "FPUS56 KLOX 242110" << "$$" << 4 << false;
  QTest::newRow("no county: the zone forecast of two offices")
      << "" << QStringList{}
      << "Zephlow - Text Forecast for Los_Angeles, CA"
      << "FPUS56 KLOX 242110" << "$$" << 4 << false;
  // clang-format on
}

void ForecastBridgeWalk::zoneForecast() {
  QFETCH(QString, county);
  QFETCH(QStringList, messages);
  QFETCH(QString, caption);
  QFETCH(QString, first);
  QFETCH(QString, last);
  QFETCH(int, segments);
  QFETCH(bool, asks_zones);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());
  requests_->Mark();
  answerer_->Arm(env_.artifacts, "forecast message - " + tag,
                 [this] { return Note(); });
  QPlainTextEdit* text = nullptr;
  if (!ShowForecast(county, &text)) return;
  // The text box is a child; its window() is the forecast window that carries the caption and is
  // closed at the end.
  QWidget* window = text->window();
  Shot("forecast - " + tag, window->windowTitle());
  QCOMPARE(answerer_->Texts(), messages);
  QCOMPARE(window->windowTitle(), caption);
  const QStringList shown = Lines(text->toPlainText());
  QVERIFY(!shown.isEmpty());
  QCOMPARE(shown.first(), first);
  QCOMPARE(shown.last(), last);
  // Counts lines that are exactly "$$", not places where the two characters occur inside a longer
  // line.
  QCOMPARE(shown.count("$$"), segments);
  // For each office first the list of its products, then one product by its id, LOX before SGX.
  // The three rows expect the same four requests, so the products are fetched again each time,
  // unlike the zones.
  QStringList asked = {
      "GET /nws/products/types/ZFP/locations/LOX",
      "GET /nws/products/3f0c2a4e-8d1b-4c6e-9b7a-52e1d0c9f8a3",
      "GET /nws/products/types/ZFP/locations/SGX",
      "GET /nws/products/6192b934-652c-4405-8c02-ff8e3005936c"};
  if (asks_zones) asked.prepend("GET /nws/zones?type=forecast&area=CA");
  QCOMPARE(requests_->SinceMark(), asked);
  window->close();
  // The next row clicks in the main window's menu, so it has to be back on the screen first.
  QVERIFY(QTest::qWaitFor([&] { return Window()->isVisible(); }, 5000));
  QCOMPARE(LeftoverFiles(), QStringList());
}

void ForecastBridgeWalk::warningsNoneInEffect() {
  answerer_->Arm();
  QPlainTextEdit* text = nullptr;
  if (!ShowWarnings(&text)) return;
  Shot("warnings - none in effect", text->window()->windowTitle());
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(text->window()->windowTitle(),
           QStringLiteral("Zephlow - NWS Warnings and Advisories for CA"));
  // Compares the complete text, so these three lines must be all there is. The caption has the
  // state's code, the sentence its full name.
  QCOMPARE(Lines(text->toPlainText()),
           (QStringList{kHeading,
                        "There are no warnings or advisories in effect for "
                        "California at this time.",
                        kClosing}));
  text->window()->close();
  QCOMPARE(LeftoverFiles(), QStringList());
}

// Two ways to fail, an HTTP error and proper answers with nothing in them, that must look the same
// to the user.
void ForecastBridgeWalk::forecastFailures_data() {
  QTest::addColumn<QString>("nws");  // the NwsApi base, after the site
  QTest::newRow("the weather service answers 500") << "/_fixture/status/500";
  QTest::newRow("no office issues a product, no zone has periods")
      << "/nws-empty";
}

void ForecastBridgeWalk::forecastFailures() {
  QFETCH(QString, nws);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());
  SetSource(bridge::kKeyNwsApi, nws);
  // At this speed the five minutes of a failed forecast pass in about ten seconds.
  platform_->sleeper.SetSpeed(30);
  answerer_->Arm(env_.artifacts, "forecast failure - " + tag,
                 [this] { return Note(); });
  QPlainTextEdit* text = nullptr;
  const bool shown = ShowForecast("", &text);
  // Speed and source are put back before anything is checked, since the return below and a failing
  // QCOMPARE both leave the slot and the later slots need the normal values.
  platform_->sleeper.SetSpeed(1);
  SetSource(bridge::kKeyNwsApi, "/nws");
  if (!shown) return;
  Shot("forecast failed - " + tag, text->window()->windowTitle());
  QCOMPARE(answerer_->Texts(), QStringList{kErrorGettingForecast});
  // The window keeps the download's caption and no text; nothing of the
  // answer is left in the work folder.
  QCOMPARE(text->window()->windowTitle(),
           QStringLiteral("Text Forecast for Los_Angeles, CA"));
  QCOMPARE(text->toPlainText(), QString());
  QCOMPARE(LeftoverFiles(), QStringList());
  text->window()->close();
}

void ForecastBridgeWalk::warningsInEffect() {
  answerer_->Arm();
  if (!ChooseCity("Illinois", "Chicago")) return;
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Chicago, Illinois"));
  QPlainTextEdit* text = nullptr;
  if (!ShowWarnings(&text)) return;
  Shot("warnings - in effect", text->window()->windowTitle());
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(text->window()->windowTitle(),
           QStringLiteral("Zephlow - NWS Warnings and Advisories for IL"));
  const QStringList shown = Lines(text->toPlainText());
  QCOMPARE(shown.mid(0, 3),
           (QStringList{kHeading, "WINTER STORM WARNING",
                        "Winter Storm Warning issued January 14 at 2:47PM CST "
                        "until January 15 at 12:00PM CST by NWS Chicago IL"}));
  // These lines may stand anywhere in the text but must match whole. Expires and Ends are
  // different times, 6 AM and noon, and the headline's "until" is the later one; mixing them up
  // fails here.
  for (const char* line :
       {"Areas: DuPage; Cook", "Issued: 247 PM CST Wed Jan 14 2026",
        "Expires: 600 AM CST Thu Jan 15 2026",
        "Ends: 1200 PM CST Thu Jan 15 2026",
        // Its commas kept.
        "If you must travel, keep an extra flashlight, food, and water in "
        "your vehicle in case of an emergency."}) {
    QVERIFY2(shown.contains(line), line);
  }
  // The first three lines have matched by now, so the list is long enough for the index not to go
  // below zero.
  QCOMPARE(shown.mid(shown.size() - 2), (QStringList{"$$", kClosing}));
  text->window()->close();
  QCOMPARE(LeftoverFiles(), QStringList());
}

// Each row opens a different window. The sizes are those of the fixture pictures, so a picture
// that was fetched but not decoded fails on its size.
void ForecastBridgeWalk::images_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("size");  // of the picture shown
  QTest::addColumn<QString>("request");
  QTest::newRow("infrared: GOES-East band 13")
      << "mnuInfrared"
      << "Satellite2"
      << "Zephlow - Current Infrared Satellite Image" << QSize(1250, 750)
      << "GET /goes/GOES19/ABI/CONUS/13/1250x750.jpg";
  QTest::newRow("radar: the national mosaic")
      << "mnuUSRadar"
      << "Satellite3"
      << "Zephlow - Latest Radar Image" << QSize(600, 400)
      << "GET /radar/ridge/standard/CONUS_0.gif";
  QTest::newRow("radar with topography: the large mosaic")
      << "mnuTAMUradar"
      << "Satellite1"
      << "Zephlow - Current Radar Image" << QSize(1200, 800)
      << "GET /radar/ridge/standard/CONUS-LARGE_0.gif";
}

void ForecastBridgeWalk::images() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(QString, caption);
  QFETCH(QSize, size);
  QFETCH(QString, request);
  requests_->Mark();
  answerer_->Arm();
  QString error;
  // Closing may delete the window. A QPointer turns null then, which lets the wait at the end test
  // it without touching a dead object.
  QPointer<QWidget> shown = zephlow::e2e::ShowFromMenu(
      Window(), "mnuSatellites", item, window, &error);
  QVERIFY2(shown != nullptr, qPrintable(error));
  Shot("image - " + QString::fromLatin1(QTest::currentDataTag()),
       shown->windowTitle());
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(shown->windowTitle(), caption);
  auto* box = shown->findChild<zephlow::images::ImageBox*>("Image1");
  QVERIFY(box != nullptr);
  QCOMPARE(box->Picture().size(), size);
  QCOMPARE(requests_->SinceMark(), QStringList{request});
  // Wallpaper is not "Y": the file went once the picture was loaded.
  QCOMPARE(LeftoverFiles(), QStringList());
  shown->close();
  QVERIFY(QTest::qWaitFor([&] { return shown.isNull() || !shown->isVisible(); },
                          5000));
}

void ForecastBridgeWalk::pictureThatIsNone() {
  SetSource(bridge::kKeyRadarImages, "/broken");
  platform_->sleeper.SetSpeed(30);
  answerer_->Arm(env_.artifacts, "image failure - an error page",
                 [this] { return Note(); });
  QString error;
  // The click returns when the handler has run the whole wait. That is why speed and source can be
  // put back right after it, and why the window is looked up once without waiting.
  const bool clicked =
      ClickMenuItem(Window(), "mnuSatellites",
                    MenuItem(Window(), "mnuSatellites", "mnuUSRadar"), &error);
  platform_->sleeper.SetSpeed(1);
  SetSource(bridge::kKeyRadarImages, "/radar");
  QVERIFY2(clicked, qPrintable(error));
  QPointer<QWidget> shown = VisibleWindow("Satellite3");
  QVERIFY(shown != nullptr);
  Shot("image failed - an error page", shown->windowTitle());
  // The wait runs to its limit (the companion said "X"), then the picture
  // load finds no file.
  QCOMPARE(answerer_->Texts(),
           (QStringList{kErrorGettingImage,
                        "Sorry, couldn't load the image file."}));
  // The images slot showed a good radar picture in this same window; none of it may remain after
  // the failure.
  QVERIFY(shown->findChild<zephlow::images::ImageBox*>("Image1")
              ->Picture()
              .isNull());
  QCOMPARE(LeftoverFiles(), QStringList());
  shown->close();
}

void ForecastBridgeWalk::camOfTheOldTable() {
  // No cam of the table serves any more: the bridge answers "not
  // connected" without a request. The cam wait does not stop on "C", so
  // the window meets its failure path after the whole wait.
  QString error;
  QPointer<QWidget> cams = zephlow::e2e::ShowFromMenu(
      Window(), "mnuSatellites", "mnuWeatherCam", "Weather_Cam", &error);
  QVERIFY2(cams != nullptr, qPrintable(error));
  // Marked after the cam window is open, so the empty list expected below speaks of the choice in
  // the list alone.
  requests_->Mark();
  platform_->sleeper.SetSpeed(30);
  answerer_->Arm(env_.artifacts, "cam failure", [this] { return Note(); });
  const bool picked = PickFromList(cams->findChild<QComboBox*>("cboCamList"),
                                   "Alaska - Anchorage", &error);
  platform_->sleeper.SetSpeed(1);
  QVERIFY2(picked, qPrintable(error));
  // Nothing here closes the cam window: after the failure it goes away by itself and the main
  // window returns.
  QVERIFY(QTest::qWaitFor([&] { return cams.isNull() || !cams->isVisible(); },
                          5000));
  QCOMPARE(answerer_->Texts(),
           (QStringList{kErrorGettingImage,
                        "Sorry, couldn't retrieve the image.  Please try again "
                        "in a few minutes."}));
  QCOMPARE(requests_->SinceMark(), QStringList());
  QCOMPARE(LeftoverFiles(), QStringList());
  QVERIFY(QTest::qWaitFor([&] { return Window()->isVisible(); }, 5000));
}

void ForecastBridgeWalk::automaticWallpaper() {
  WriteIniValue(zephlow::settings::kSectionSetting,
                zephlow::settings::kKeyAutoWallpaper, "USI",
                zephlow::settings::kIniFile);
  // A copy left by an earlier run would satisfy the wait below before the tool had done anything.
  QFile::remove(wallpaper_copy_);
  requests_->Mark();
  answerer_->Arm();
  const bool recalled = Recall("Chicago, IL");
  // Put back before the result is looked at, so the setting does not outlast the slot when the
  // recall fails.
  WriteIniValue(zephlow::settings::kSectionSetting,
                zephlow::settings::kKeyAutoWallpaper, "",
                zephlow::settings::kIniFile);
  if (!recalled) return;
  QCOMPARE(answerer_->Texts(), QStringList());
  // Looks for the one request among several, because the recall fetches the conditions as well.
  QVERIFY(requests_->SinceMark().contains(
      "GET /goes/GOES19/ABI/CONUS/13/1250x750.jpg"));
  // The refresh handed the picture to the companion's wallpaper call,
  // which ran the stand-in tool on it; the picture stays for the desktop.
  QVERIFY(
      QTest::qWaitFor([&] { return QFile::exists(wallpaper_copy_); }, 15000));
  QFile copy(wallpaper_copy_);
  // The name says gif, but the content is the JPEG of the request above; the check for FF D8 FF,
  // the start of a JPEG file, goes by the bytes.
  QFile fetched(env_.work_dir + "/sat_ir_us.gif");
  QVERIFY(copy.open(QIODevice::ReadOnly) && fetched.open(QIODevice::ReadOnly));
  // Kept in a variable because readAll() moves to the end of the file and a second call would
  // return nothing.
  const QByteArray picture = fetched.readAll();
  QVERIFY(picture.startsWith("\xFF\xD8\xFF"));
  QCOMPARE(copy.readAll(), picture);
  QCOMPARE(LeftoverFiles(), QStringList{"sat_ir_us.gif"});
  SaveScreenshot(env_.artifacts, "after the automatic wallpaper", Note());
}

// Supplies main() with the application object and runs the slots. The class is declared in this
// .cpp, so the moc output has to be included after it.
QTEST_MAIN(ForecastBridgeWalk)
#include "forecast_bridge_walk.moc"
