// The real program and the real companion on the bridge with "Tell me about
// new warnings for my place" on, every [Sources] base at the fixture server,
// and the tests' own notification server on the private session bus that
// run_alerts_e2e.py starts: an alert appears with the first refresh of
// Chicago, is updated at the next timed refresh, opens the Warnings window
// from its notification's "Show", and is cancelled at the third. What the
// server received is read from its log; the tray (trayer, XEmbed) is
// looked at and photographed at each step.
//
// The refresh timer runs fast between the refreshes (Timer1's interval is
// the walk's to set), and the alerts are judged by the clock the bridge's
// answers were recorded for.
#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QtTest>
#include <memory>

#include "companion/bridge/bridge.h"
#include "companion/bridge/source_settings.h"
#include "companion/companion_keys.h"
#include "e2e_support.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

using zephlow::e2e::Checked;
using zephlow::e2e::kBridgeClock;
using zephlow::e2e::SaveScreenshot;
using zephlow::e2e::VisibleWindow;
using zephlow::platform::WriteIniValue;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

namespace bridge = zephlow::companion::bridge;

constexpr char kChicagoPoint[] = "nws/alerts/active?point=41.85,-87.65";
constexpr char kAlertsRequest[] = "GET /nws/alerts/active?point=41.85,-87.65";
constexpr int kFastTickMs = 20;
constexpr int kRefreshWaitMs = 60000;

// The Notify and CloseNotification calls the server logged.
QList<QJsonObject> Received(const QString& log) {
  QList<QJsonObject> calls;
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QJsonObject call = QJsonDocument::fromJson(line).object();
    if (!call.isEmpty() &&
        call.value("call") != QLatin1String("GetCapabilities")) {
      calls.append(call);
    }
  }
  return calls;
}

// Whether the lower right corner of the icon holds the mark's amber.
bool CornerMarked(const QIcon& icon) {
  const QImage picture =
      icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = picture.height() / 2; y < picture.height(); ++y) {
    for (int x = picture.width() / 2; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.alpha() > 200 && c.red() > 220 && c.green() > 140 &&
          c.green() < 200 && c.blue() < 60) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

class AlertsWalk : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void alertAppearsWithTheFirstRefresh();
  void updateReplacesItAtTheNextRefresh();
  void showOpensTheWarningsOfTheState();
  void cancellationClosesItAndTheMarkGoes();

 private:
  Form1* Window() const { return app_ ? app_->MainWindow() : nullptr; }
  const QSystemTrayIcon* Icon() const { return platform_->notify.TrayIcon(); }
  QString Note() const {
    return QStringLiteral("tray tip: \"%1\"")
        .arg(Icon() ? Icon()->toolTip().replace('\n', " | ") : QString());
  }
  void SetSource(const char* key, const QString& path) {
    WriteIniValue(bridge::kSectionSources, key,
                  (env_.site_url + path).toStdString(),
                  zephlow::settings::kIniFile);
  }
  // Serves `fixture` (a file of the served tree) as Chicago's alerts.
  bool Serve(const QString& fixture);
  // Runs the timer fast until the companion has been asked for the alerts
  // once more and the server has received `calls` calls in all.
  bool NextTimedRefresh(int calls);

  zephlow::e2e::Environment env_;
  QString answers_;
  QString notifications_;
  std::unique_ptr<zephlow::e2e::RequestLog> requests_;
  std::unique_ptr<zephlow::e2e::MessageBoxAnswerer> answerer_;
  std::unique_ptr<zephlow::platform::RealPlatform> platform_;
  std::unique_ptr<App> app_;
  uint first_id_ = 0;
};

void AlertsWalk::initTestCase() {
  if (!zephlow::e2e::ReadyToWalk("run_alerts_e2e.py", &env_)) return;
  answers_ = qEnvironmentVariable("ZEPHLOW_E2E_ANSWERS");
  notifications_ = qEnvironmentVariable("ZEPHLOW_E2E_NOTIFICATIONS");
  if (answers_.isEmpty() || notifications_.isEmpty()) {
    QSKIP(
        "run by run_alerts_e2e.py; not set: ZEPHLOW_E2E_ANSWERS, "
        "ZEPHLOW_E2E_NOTIFICATIONS");
  }
  QVERIFY2(QDBusConnection::sessionBus().isConnected(),
           "the private session bus of run_alerts_e2e.py");
  requests_ = std::make_unique<zephlow::e2e::RequestLog>(env_.request_log);
  answerer_ = std::make_unique<zephlow::e2e::MessageBoxAnswerer>();

  SetSource(bridge::kKeyNwsApi, "/nws");
  SetSource(bridge::kKeyOpenMeteoApi, "/open-meteo");
  SetSource(bridge::kKeyAviationWeatherApi, "/aviationweather");
  WriteIniValue(zephlow::companion::kSectionCompanion, bridge::kKeyBridgeClock,
                kBridgeClock, zephlow::settings::kIniFile);
  WriteIniValue(zephlow::settings::kSectionWarnings,
                zephlow::settings::kKeyTellMe, "1",
                zephlow::settings::kIniFile);

  platform_ = std::make_unique<zephlow::platform::RealPlatform>(
      env_.program_dir.toStdString(), env_.work_dir.toStdString());
  app_ = std::make_unique<App>(platform_->platform, [] {});
  // The clock of the recorded answers, running on from the walk's start.
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  const qint64 recorded =
      QDateTime::fromString(kBridgeClock, Qt::ISODate).toSecsSinceEpoch();
  app_->SetAlertsClock(
      [started, recorded] { return recorded + started->elapsed() / 1000; });
  zephlow::e2e::StartShown(*app_);
}

void AlertsWalk::cleanupTestCase() {
  app_.reset();
  platform_.reset();
}

bool AlertsWalk::Serve(const QString& fixture) {
  const QString target = QDir(answers_).filePath(kChicagoPoint);
  const QString temp = target + ".new";
  QFile::remove(temp);
  return Checked(QFile::copy(QDir(answers_).filePath(fixture), temp) &&
                     ::rename(temp.toLocal8Bit().constData(),
                              target.toLocal8Bit().constData()) == 0,
                 "cannot serve " + fixture);
}

bool AlertsWalk::NextTimedRefresh(int calls) {
  requests_->Mark();
  QTimer* timer = Window()->Timer1();
  const int interval = timer->interval();
  timer->setInterval(kFastTickMs);
  const bool asked = QTest::qWaitFor(
      [&] {
        return requests_->SinceMark().contains(kAlertsRequest) &&
               Received(notifications_).size() >= calls;
      },
      kRefreshWaitMs);
  timer->setInterval(interval);
  return Checked(asked, QStringLiteral("no timed refresh brought call %1; "
                                       "requests: %2")
                            .arg(calls)
                            .arg(requests_->SinceMark().join(", ")));
}

void AlertsWalk::alertAppearsWithTheFirstRefresh() {
  answerer_->Arm();
  requests_->Mark();
  QString error;
  QVERIFY2(zephlow::e2e::ChooseLocation(Window(), "USA", "Illinois", "Chicago",
                                        {}, {}, &error),
           qPrintable(error));
  QCOMPARE(Window()->windowTitle(),
           QStringLiteral("Zephlow - Chicago, Illinois"));
  // The alerts request follows the conditions one.
  const QStringList asked = requests_->SinceMark();
  const int observation =
      asked.indexOf("GET /nws/stations/KMDW/observations/latest");
  QVERIFY2(observation >= 0, qPrintable(asked.join(", ")));
  QCOMPARE(asked.indexOf(kAlertsRequest), asked.size() - 1);
  QVERIFY(asked.indexOf(kAlertsRequest) > observation);

  const QList<QJsonObject> calls = Received(notifications_);
  QCOMPARE(calls.size(), 1);
  const QJsonObject notify = calls.front();
  QCOMPARE(notify.value("call").toString(), QStringLiteral("Notify"));
  QCOMPARE(notify.value("app_name").toString(), QStringLiteral("Zephlow"));
  QCOMPARE(notify.value("replaces_id").toInt(), 0);
  QCOMPARE(notify.value("summary").toString(),
           QStringLiteral("Wind Advisory until 6:00 PM"));
  QCOMPARE(notify.value("body").toString(),
           QStringLiteral("Wind Advisory issued January 14 at 4:45PM CST until "
                          "January 14 at 6:00PM CST by NWS Chicago IL\n"
                          "Cook; DuPage; Lake"));
  QCOMPARE(notify.value("urgency").toInt(), 1);
  QCOMPARE(notify.value("actions").toArray(), (QJsonArray{"default", "Show"}));
  QCOMPARE(notify.value("image").toString(), QStringLiteral("48x48"));
  first_id_ = static_cast<uint>(notify.value("id").toInt());

  // The tray: the first line of the tip as the parse wrote it, the alert
  // below it, and the mark in the icon's corner.
  const QString tip = zephlow::e2e::TrayTip(*app_);
  QVERIFY(!tip.isEmpty() && tip != QLatin1String("Zephlow"));
  QVERIFY(Icon() != nullptr);
  QCOMPARE(Icon()->toolTip(), tip + "\nWind Advisory until 6:00 PM");
  QVERIFY(CornerMarked(Icon()->icon()));
  SaveScreenshot(env_.artifacts, "alert - tray marked", Note());
  QCOMPARE(answerer_->Texts(), QStringList());
  QCOMPARE(zephlow::e2e::FilesIn(env_.work_dir), QStringList());
}

void AlertsWalk::updateReplacesItAtTheNextRefresh() {
  QVERIFY(first_id_ != 0);
  answerer_->Arm();
  if (!Serve("chicago-update.json")) return;
  if (!NextTimedRefresh(2)) return;
  const QList<QJsonObject> calls = Received(notifications_);
  QCOMPARE(calls.size(), 2);
  QCOMPARE(calls[1].value("call").toString(), QStringLiteral("Notify"));
  QCOMPARE(calls[1].value("replaces_id").toInt(), static_cast<int>(first_id_));
  QCOMPARE(calls[1].value("summary").toString(),
           QStringLiteral("Wind Advisory until 9:00 PM"));
  QCOMPARE(Icon()->toolTip(),
           zephlow::e2e::TrayTip(*app_) + "\nWind Advisory until 9:00 PM");
  QVERIFY(CornerMarked(Icon()->icon()));
  SaveScreenshot(env_.artifacts, "alert updated", Note());
  QCOMPARE(answerer_->Texts(), QStringList());
}

void AlertsWalk::showOpensTheWarningsOfTheState() {
  QVERIFY(first_id_ != 0);
  answerer_->Arm();
  QDBusConnection user = QDBusConnection::connectToBus(
      qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "walk-user");
  QDBusMessage click = QDBusMessage::createMethodCall(
      "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.zephlow.TestServer", "InvokeAction");
  click << first_id_ << QStringLiteral("default");
  QCOMPARE(user.call(click, QDBus::Block, 3000).type(),
           QDBusMessage::ReplyMessage);
  QWidget* window = nullptr;
  QVERIFY(QTest::qWaitFor(
      [&] {
        window = VisibleWindow("frmWarnings");
        return window != nullptr &&
               window->windowTitle() ==
                   QLatin1String(
                       "Zephlow - NWS Warnings and Advisories for IL");
      },
      30000));
  auto* text = window->findChild<QPlainTextEdit*>("txtWarnings");
  QVERIFY(text != nullptr);
  QVERIFY2(text->toPlainText().contains("WINTER STORM WARNING"),
           qPrintable(text->toPlainText().left(300)));
  SaveScreenshot(env_.artifacts, "show - the warnings of IL",
                 "window caption: \"" + window->windowTitle() + "\"");
  window->close();
  QDBusConnection::disconnectFromBus("walk-user");
  QCOMPARE(answerer_->Texts(), QStringList());
  QTRY_VERIFY(Window() != nullptr && Window()->isVisible());
}

void AlertsWalk::cancellationClosesItAndTheMarkGoes() {
  answerer_->Arm();
  if (!Serve("chicago-cancel.json")) return;
  if (!NextTimedRefresh(3)) return;
  const QList<QJsonObject> calls = Received(notifications_);
  QCOMPARE(calls.size(), 3);
  QCOMPARE(calls[2].value("call").toString(),
           QStringLiteral("CloseNotification"));
  QCOMPARE(calls[2].value("id").toInt(), static_cast<int>(first_id_));
  QCOMPARE(Icon()->toolTip(), zephlow::e2e::TrayTip(*app_));
  QVERIFY(!CornerMarked(Icon()->icon()));
  SaveScreenshot(env_.artifacts, "cancelled - the mark gone", Note());
  QCOMPARE(answerer_->Texts(), QStringList());
}

QTEST_MAIN(AlertsWalk)
#include "alerts_walk.moc"
