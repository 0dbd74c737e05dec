// Downloads that fail after one that worked, with the real program, ports
// and companion against the fixture server: the radar image once shown and
// kept as wallpaper, then asked for again while its host cannot be reached,
// must not show the old picture as the latest one; a text forecast whose
// page is missing (404) must say so within seconds, not after the five
// minutes of the wait's limit; and the next forecast fills the same window
// afresh.
//
// run_failed_downloads.py starts the X server, the tray host and the
// fixture server and hands their whereabouts in as run_e2e.py does
// (e2e_support.h). The slots run in order and build on each other.
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "e2e_support.h"
#include "images/image_box.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "settings/hosts.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

using zephlow::e2e::Checked;
using zephlow::e2e::kErrorGettingForecast;
using zephlow::e2e::kErrorGettingImage;
using zephlow::e2e::kUnresolvableHost;
using zephlow::e2e::SaveScreenshot;
using zephlow::platform::WriteIniValue;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

constexpr char kCouldNotLoad[] = "Sorry, couldn't load the image file.";
// "At once" for a user: the first poll comes after 1.5 s. The wait's limit
// would be 151 s (images) or 301 s (forecast).
constexpr qint64 kFewSecondsMs = 10000;

void SetHost(const char* key, const QString& host) {
  WriteIniValue(zephlow::settings::kSectionHosts, key, host.toStdString(),
                zephlow::settings::kIniFile);
}

}  // namespace

class FailedDownloads : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void radarShownAndKept();
  void radarFailingShowsNoOldPicture();
  void missingForecastReportsAtOnce();

 private:
  Form1* Window() const { return app_ ? app_->MainWindow() : nullptr; }
  // The caption of `window` (else of the main window) for the shot's strip:
  // there is no window manager to draw it.
  QString Note(const QWidget* window = nullptr) const {
    if (window == nullptr) window = Window();
    return window ? QStringLiteral("caption: \"%1\"").arg(window->windowTitle())
                  : QString();
  }
  void Shot(const QString& name, const QWidget* window = nullptr) {
    SaveScreenshot(env_.artifacts, name, Note(window));
  }
  QStringList WorkFiles() const { return zephlow::e2e::FilesIn(env_.work_dir); }
  // Images > US Radar Image, as the user clicks it; the load sequence, its
  // wait and its messages run before this returns.
  QWidget* OpenRadar();
  QImage RadarPicture(QWidget* window) const;
  // Forecast > TEXT version, Continue with the county box empty.
  QWidget* FetchForecast();

  zephlow::e2e::Environment env_;
  std::unique_ptr<zephlow::e2e::MessageBoxAnswerer> answerer_;
  std::unique_ptr<zephlow::platform::RealPlatform> platform_;
  std::unique_ptr<App> app_;
};

void FailedDownloads::initTestCase() {
  if (!zephlow::e2e::ReadyToWalk("run_failed_downloads.py", &env_)) return;
  answerer_ = std::make_unique<zephlow::e2e::MessageBoxAnswerer>();

  for (const char* key :
       {zephlow::settings::kHostConditions, zephlow::settings::kHostForecast,
        zephlow::settings::kHostRadar}) {
    SetHost(key, env_.site_url);
  }
  // A shown image is kept as wallpaper, as the preference says; the
  // companion hands it to a command that leaves the desktop alone.
  WriteIniValue(zephlow::settings::kSectionSetting,
                zephlow::settings::kKeyWallpaper, "Y",
                zephlow::settings::kIniFile);
  WriteIniValue("Companion", "WallpaperCommand", "true",
                zephlow::settings::kIniFile);

  platform_ = std::make_unique<zephlow::platform::RealPlatform>(
      env_.program_dir.toStdString(), env_.work_dir.toStdString());
  app_ = std::make_unique<App>(platform_->platform);
  if (!zephlow::e2e::StartShown(*app_)) return;

  // A US place, chosen in the location dialog: the forecast needs one.
  QString error;
  QVERIFY2(zephlow::e2e::ChooseLocation(
               Window(), "USA", "Illinois", "Chicago", {},
               [this] { answerer_->Arm(); }, &error),
           qPrintable(error));
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Chicago, Illinois"));
}

void FailedDownloads::cleanupTestCase() {
  app_.reset();
  platform_.reset();
  QTest::qWait(50);
}

QWidget* FailedDownloads::OpenRadar() {
  QString error;
  QWidget* window = zephlow::e2e::ShowFromMenu(
      Window(), "mnuSatellites", "mnuUSRadar", "Satellite3", &error);
  Checked(window != nullptr, error);
  return window;
}

QImage FailedDownloads::RadarPicture(QWidget* window) const {
  const auto* box = window->findChild<zephlow::images::ImageBox*>();
  return box ? box->Picture() : QImage();
}

QWidget* FailedDownloads::FetchForecast() {
  if (Window() == nullptr || !Window()->isVisible()) {
    QTest::qFail("the main window is not shown", __FILE__, __LINE__);
    return nullptr;
  }
  // Continue runs the whole download, its wait and its messages.
  QString error;
  QWidget* forecast =
      zephlow::e2e::FetchTextForecast(Window(), std::nullopt, 5000, &error);
  Checked(error.isEmpty(), error);
  return forecast;
}

void FailedDownloads::radarShownAndKept() {
  answerer_->Arm();
  QWidget* radar = OpenRadar();
  QVERIFY(radar != nullptr);
  Shot("radar shown", radar);
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(radar->windowTitle(),
           QStringLiteral("Zephlow - Latest Radar Image"));
  QVERIFY(!RadarPicture(radar).isNull());
  // Wallpaper "Y": the file stays in the work folder.
  QVERIFY2(WorkFiles().contains("MDR.GIF"), qPrintable(WorkFiles().join(' ')));
  radar->close();
  QTRY_VERIFY(Window() != nullptr && Window()->isVisible());
}

void FailedDownloads::radarFailingShowsNoOldPicture() {
  SetHost(zephlow::settings::kHostRadar, kUnresolvableHost);
  answerer_->Arm(env_.artifacts, "radar failed - message",
                 [this] { return Note(); });
  QWidget* radar = OpenRadar();
  SetHost(zephlow::settings::kHostRadar, env_.site_url);
  QVERIFY(radar != nullptr);
  Shot("radar failed - no picture", radar);

  // The wait ends on the companion's "not connected" with its message,
  // then the window's own failure message; the picture kept from before is
  // not shown as the latest radar image, and it is gone.
  QCOMPARE(answerer_->Texts(),
           (QStringList{kErrorGettingImage, kCouldNotLoad}));
  const qint64 after_ms = answerer_->seen().first().after_ms;
  qInfo("the image failure was reported after %lld ms", after_ms);
  QVERIFY2(after_ms < kFewSecondsMs, qPrintable(QString::number(after_ms)));
  QVERIFY(RadarPicture(radar).isNull());
  QCOMPARE(radar->windowTitle(),
           QStringLiteral("Radar Image - retrieving latest radar image..."));
  QVERIFY(!WorkFiles().contains("MDR.GIF"));
  radar->close();
  QTRY_VERIFY(Window() != nullptr && Window()->isVisible());
}

void FailedDownloads::missingForecastReportsAtOnce() {
  // The page is missing at this host: the fixture server answers 404 and
  // the companion "X".
  SetHost(zephlow::settings::kHostForecast, env_.site_url + "/missing");
  answerer_->Arm(env_.artifacts, "forecast 404 - message",
                 [this] { return Note(); });
  QWidget* forecast = FetchForecast();
  SetHost(zephlow::settings::kHostForecast, env_.site_url);
  QVERIFY(forecast != nullptr);
  Shot("forecast 404 - empty window", forecast);

  QCOMPARE(answerer_->Texts(), QStringList{kErrorGettingForecast});
  const qint64 after_ms = answerer_->seen().first().after_ms;
  qInfo("the forecast 404 was reported after %lld ms", after_ms);
  QVERIFY2(after_ms < kFewSecondsMs, qPrintable(QString::number(after_ms)));
  auto* text = forecast->findChild<QPlainTextEdit*>("txtForecast");
  QVERIFY(text != nullptr);
  QCOMPARE(forecast->windowTitle(),
           QStringLiteral("Text Forecast for Chicago, IL"));
  QCOMPARE(text->toPlainText(), QString());
  // A failed forecast leaves the main window where it was.
  QVERIFY(Window()->isVisible());

  // Asked again with the page back, the same window shows it, once.
  answerer_->Arm();
  QCOMPARE(FetchForecast(), forecast);
  Shot("forecast fetched again", forecast);
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(forecast->windowTitle(),
           QStringLiteral("Zephlow - Text Forecast for Chicago, IL"));
  const QString shown = text->toPlainText();
  QVERIFY2(shown.contains("SANGAMON-"), qPrintable(shown.left(200)));
  QCOMPARE(shown.count("FPUS53 KLOT"), 1);
  QVERIFY(!WorkFiles().contains("zone.dat"));
  forecast->close();
}

QTEST_MAIN(FailedDownloads)
#include "failed_downloads_test.moc"
