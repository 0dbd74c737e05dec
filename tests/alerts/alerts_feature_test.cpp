// The alerts feature over the real exchange code (a stand-in companion
// answers with the companion's recorded answers), the real D-Bus notifier,
// and the tests' own notification server on a private session bus: what
// the server receives after each refresh, what the tray shows, and that
// nothing fails or shows a message when a part is missing.
#include "alerts/alerts_feature.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "alerts/told_alerts.h"
#include "alerts_test_support.h"
#include "platform/dbus_notifier.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/keys.h"
#include "tests/fixtures/notification-server/notification_server_process.h"

using namespace zephlow::alerts;
using namespace zephlow::alerts::testing;
using zephlow::testing::NotificationBus;

namespace {

// Drives AlertsFeature one refresh at a time and compares what comes out at three ends: the calls
// the notification server received, the overlays sent to the fake tray, and the told ids on disk.
// A test sets the place in session_, the clock in now_ and the answer in companion_, then calls
// AfterRefresh; the launcher hook from init reads companion_ at the moment of the start, so a test
// can change it between refreshes. init resets all three and starts a new bus, so no test sees
// another's calls. NoActions only fills the place of the application's actions in the context.
class NoActions : public zephlow::settings::AppActions {
 public:
  void RefreshConditions() override {}
  void ShowLocationDialog() override {}
  void RestoreMainWindow() override {}
  void MinimizeMainWindow() override {}
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return {}; }
  void SavePresetLocation() override {}
};

// What the companion would do: the letter it writes, and the file it
// leaves for an answer.
struct StandInCompanion {
  QString answer;            // a file of tests/fixtures/alerts; empty: none
  std::string letter = "Y";  // the status; empty: never answers
  QStringList requests;      // each request file as it was read
};

}  // namespace

class AlertsFeatureTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void NewAlertNotifiesOnce();
  void UpdateReplacesAndCancellationCloses();
  void ToldIdsOutliveTheProgram();
  void SevereUpdateOfAlertsNeverToldIsNewAndCritical();
  void ForeignPlaceAsksNothing();
  void NoServerFailsNothing();
  void NoBusFailsNothing();
  void FailedAnswersShowNothing_data();
  void FailedAnswersShowNothing();
  void ShowOpensTheWarningsOfThePlacesState();
  void MarkGoesWhenTheLastAlertEnds();

 private:
  std::unique_ptr<AlertsFeature> MakeFeature(const QString& bus_address);
  QList<QJsonObject> Notified() const;
  // Returns a reference, so an empty overlay has to live somewhere when none was sent yet: hence
  // the static. Call it again after each refresh, since the reference may not outlast the next
  // overlay added to the list.
  const zephlow::platform::TrayOverlay& LastOverlay() const {
    static const zephlow::platform::TrayOverlay none;
    return fakes_->notify.overlays.empty() ? none
                                           : fakes_->notify.overlays.back();
  }

  std::unique_ptr<NotificationBus> bus_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<zephlow::platform::FakePlatform> fakes_;
  zephlow::settings::Session session_;
  NoActions actions_;
  std::unique_ptr<zephlow::settings::Context> ctx_;
  zephlow::platform::TrayIconData record_;
  std::unique_ptr<zephlow::platform::TrayContext> tray_;
  StandInCompanion companion_;
  // Seconds since the epoch. The feature reads it through Options::now, so a test moves time by
  // assigning to it.
  qint64 now_ = 0;
  QStringList shown_states_;
  int connections_ = 0;
};

void AlertsFeatureTest::initTestCase() {
  // A skip in initTestCase skips the whole class, so a machine without the daemon reports no
  // failures here.
  if (!NotificationBus::DaemonInstalled()) {
    QSKIP("dbus-daemon is not installed (scripts/deps test)");
  }
}

void AlertsFeatureTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toLocal8Bit());
  QDir().mkpath(dir_->filePath("work"));
  fakes_ = std::make_unique<zephlow::platform::FakePlatform>(
      ".", dir_->filePath("work").toStdString());
  session_ = {};
  session_.SelectedRegion = "IL";
  session_.SelectedCity = "Chicago";
  // The context follows session_ itself: tests choose another place by assigning to session_ after
  // this, and the next refresh asks for that one.
  ctx_ = std::make_unique<zephlow::settings::Context>(
      zephlow::settings::Context{session_, fakes_->platform, actions_});
  record_ = {};
  tray_ = std::make_unique<zephlow::platform::TrayContext>(
      zephlow::platform::TrayContext{record_, fakes_->notify});
  companion_ = {};
  // 23:10 UTC is 5:10 PM in Chicago, which leaves the advisory 50 minutes to run.
  now_ = Utc(kChicagoNow);
  shown_states_.clear();

  const QString work = dir_->filePath("work");
  fakes_->launcher.on_start = [this, work](const auto&) {
    QFile request(work + "/urlg.dat");
    // Each start adds one entry, an empty string if there was no request file, so the size of the
    // list is also the number of starts.
    companion_.requests << (request.open(QIODevice::ReadOnly)
                                ? QString::fromLatin1(request.readAll())
                                : QString());
    // Answer and letter are set apart, so a test can have a failure letter without a file, or a
    // good letter with a file that is no report. QFile::copy does not replace an existing file, so
    // a later answer lands only if the feature has removed the one before.
    if (!companion_.answer.isEmpty()) {
      QFile::copy(AlertsFixturePath(companion_.answer), work + "/alerts.json");
    }
    if (!companion_.letter.empty()) {
      zephlow::platform::WriteIniValue(zephlow::settings::kSectionSetting,
                                       zephlow::settings::kKeyDownloadWrite,
                                       companion_.letter,
                                       zephlow::settings::kIniFile);
    }
  };
  bus_ = std::make_unique<NotificationBus>();
  QString error;
  QVERIFY2(bus_->Start(QStringLiteral(ZEPHLOW_NOTIFICATION_SERVER), &error),
           qPrintable(error));
}

void AlertsFeatureTest::cleanup() {
  // The features are locals or temporaries of the tests and are gone by now, so nothing still uses
  // the bus or the fakes.
  bus_.reset();
  fakes_.reset();
}

std::unique_ptr<AlertsFeature> AlertsFeatureTest::MakeFeature(
    const QString& bus_address) {
  // Qt keeps its bus connections by name and hands back the existing one when a name is used
  // again. The counter is not reset by init, so each feature gets a connection of its own, even
  // two in one test.
  const QString name = QStringLiteral("alerts-test-%1").arg(++connections_);
  AlertsFeature::Options options;
  // Features made in the same test share this path, which is how a second one finds what the first
  // has told.
  options.told_path =
      dir_->filePath("state/zephlow/told-alerts.json").toStdString();
  options.now = [this] { return now_; };
  return std::make_unique<AlertsFeature>(
      *ctx_, *tray_,
      [bus_address,
       name]() -> std::unique_ptr<zephlow::platform::DesktopNotifier> {
        // The size shows up again in NewAlertNotifiesOnce, where the server reports the image as
        // 48x48.
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        // A QDBusConnection built from a name that was never connected is a disconnected one,
        // which gives NoBusFailsNothing its missing bus.
        return std::make_unique<zephlow::platform::DBusNotifier>(
            bus_address.isEmpty()
                ? QDBusConnection(name)
                : QDBusConnection::connectToBus(bus_address, name),
            icon, QStringLiteral("zephlow"));
      },
      [this](const std::string& state) {
        shown_states_ << QString::fromStdString(state);
      },
      options);
}

QList<QJsonObject> AlertsFeatureTest::Notified() const {
  return bus_->Received();
}

void AlertsFeatureTest::NewAlertNotifiesOnce() {
  auto feature = MakeFeature(bus_->Address());
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();

  // The request: the place's conditions path and query at the alerts host.
  QCOMPARE(companion_.requests,
           QStringList{"alerts.bridge.invalid\r\n/US/IL/\r\nChicago.html\r\n"
                       "alerts.json\r\n"});
  const QList<QJsonObject> calls = Notified();
  // The count comes first because front() on an empty list is undefined.
  QCOMPARE(calls.size(), 1);
  const QJsonObject& notify = calls.front();
  QCOMPARE(notify.value("call").toString(), QStringLiteral("Notify"));
  QCOMPARE(notify.value("app_name").toString(), QStringLiteral("Zephlow"));
  // In the desktop notification protocol 0 means a new notification; any other value names the one
  // to replace.
  QCOMPARE(notify.value("replaces_id").toInt(), 0);
  QCOMPARE(notify.value("app_icon").toString(), QStringLiteral("zephlow"));
  QCOMPARE(notify.value("image").toString(), QStringLiteral("48x48"));
  QCOMPARE(notify.value("summary").toString(),
           QStringLiteral("Wind Advisory until 6:00 PM"));
  QCOMPARE(notify.value("body").toString(),
           QStringLiteral("Wind Advisory issued January 14 at 4:45PM CST until "
                          "January 14 at 6:00PM CST by NWS Chicago IL\n"
                          "Cook; DuPage; Lake"));
  // Urgency 1 is normal in the protocol and 2, expected for the severe alert further down, is
  // critical.
  QCOMPARE(notify.value("urgency").toInt(), 1);  // Moderate
  QCOMPARE(notify.value("actions").toArray(), (QJsonArray{"default", "Show"}));
  QCOMPARE(notify.value("desktop_entry").toString(),
           QStringLiteral("org.example.zephlow"));

  // The tray: the mark, and the line below the tip.
  QVERIFY(LastOverlay().mark != 0);
  QCOMPARE(LastOverlay().tip_line, std::string("Wind Advisory until 6:00 PM"));
  QCOMPARE(LastOverlay().description,
           std::string("Weather alert in effect: Wind Advisory until 6:00 PM"));
  // The request file and the answer are gone, the pointer is back.
  QCOMPARE(QDir(dir_->filePath("work")).entryList(QDir::Files | QDir::Hidden),
           QStringList{});
  QVERIFY(!fakes_->cursor.hourglass);

  // The same alert at the next refresh tells nothing.
  now_ += 36 * 60 / 2;
  feature->AfterRefresh();
  // The companion was asked a second time, so the silence does not come from a skipped request.
  QCOMPARE(companion_.requests.size(), 2);
  QCOMPARE(Notified().size(), 1);
  QCOMPARE(LoadToldAlerts(
               dir_->filePath("state/zephlow/told-alerts.json").toStdString())
               .size(),
           std::size_t{1});
  QVERIFY(fakes_->messages.shown.empty());
}

void AlertsFeatureTest::UpdateReplacesAndCancellationCloses() {
  auto feature = MakeFeature(bus_->Address());
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();
  // value(0) gives an empty object when nothing was received, so a missing call fails at the next
  // check instead of reading past the list.
  const int first = Notified().value(0).value("id").toInt();
  QVERIFY(first > 0);

  // 5:46 PM in Chicago: the first advisory still has 14 minutes to run, so its notification is
  // there to be replaced.
  now_ = Utc("2026-01-14T23:46:00Z");
  companion_.answer = "chicago-update.json";
  feature->AfterRefresh();
  QList<QJsonObject> calls = Notified();
  QCOMPARE(calls.size(), 2);
  QCOMPARE(calls[1].value("call").toString(), QStringLiteral("Notify"));
  QCOMPARE(calls[1].value("replaces_id").toInt(), first);
  // A server that replaces a notification keeps its id, so the same number still serves for the
  // close below.
  QCOMPARE(calls[1].value("id").toInt(), first);
  QCOMPARE(calls[1].value("summary").toString(),
           QStringLiteral("Wind Advisory until 9:00 PM"));
  QCOMPARE(LastOverlay().tip_line, std::string("Wind Advisory until 9:00 PM"));

  // 6:22 PM is past the first end at 6:00 but before the updated one at 9:00, so it is the
  // cancellation and not the clock that takes the mark away.
  now_ = Utc("2026-01-15T00:22:00Z");
  companion_.answer = "chicago-cancel.json";
  feature->AfterRefresh();
  calls = Notified();
  // The cancellation refers to both the alert and its update, but the two share one notification,
  // so one close is expected and not two.
  QCOMPARE(calls.size(), 3);
  QCOMPARE(calls[2].value("call").toString(),
           QStringLiteral("CloseNotification"));
  QCOMPARE(calls[2].value("id").toInt(), first);
  // Nothing in effect: the mark and the line are gone.
  QVERIFY(LastOverlay().empty());

  // The cancellation again tells nothing.
  feature->AfterRefresh();
  QCOMPARE(Notified().size(), 3);
}

void AlertsFeatureTest::ToldIdsOutliveTheProgram() {
  companion_.answer = "chicago-alert.json";
  // The feature is a temporary and is destroyed at the end of this statement; only the told file
  // is left to carry the id to the next one.
  MakeFeature(bus_->Address())->AfterRefresh();
  QCOMPARE(Notified().size(), 1);
  const int first = Notified().front().value("id").toInt();
  // A new run: the same alert is not told again; its update replaces the
  // notification the first run showed.
  auto again = MakeFeature(bus_->Address());
  again->AfterRefresh();
  QCOMPARE(Notified().size(), 1);
  companion_.answer = "chicago-update.json";
  again->AfterRefresh();
  QCOMPARE(Notified().size(), 2);
  // The second feature showed nothing itself, so this id can only have come from the file.
  QCOMPARE(Notified()[1].value("replaces_id").toInt(), first);
}

void AlertsFeatureTest::SevereUpdateOfAlertsNeverToldIsNewAndCritical() {
  session_.SelectedRegion = "OR";
  session_.SelectedCity = "Astoria";
  // 2:00 PM on Friday in Portland. The end is two days off, so the summary names the day, while
  // Chicago's end on the same day gives the hour alone.
  now_ = Utc("2019-12-20T22:00:00Z");
  companion_.answer = "astoria.json";
  MakeFeature(bus_->Address())->AfterRefresh();
  const QList<QJsonObject> calls = Notified();
  QCOMPARE(calls.size(), 1);
  // The fixture refers to four earlier alerts, but none of them is in the told file, so there is
  // nothing to replace.
  QCOMPARE(calls[0].value("replaces_id").toInt(), 0);
  QCOMPARE(calls[0].value("urgency").toInt(), 2);  // Severe
  // Ends on Sunday at 10 AM, Portland's clock; it is Friday there.
  QCOMPARE(calls[0].value("summary").toString(),
           QStringLiteral("Flood Watch until Sun 10:00 AM"));
}

void AlertsFeatureTest::ForeignPlaceAsksNothing() {
  session_.SelectedRegion = "Canada (O)";
  session_.SelectedCity = "71122";
  // A good answer is at hand, so the silence below has to come from not asking.
  companion_.answer = "chicago-alert.json";
  auto feature = MakeFeature(bus_->Address());
  feature->AfterRefresh();
  QVERIFY(fakes_->launcher.calls.empty());
  QVERIFY(Notified().isEmpty());
  QVERIFY(LastOverlay().empty());
  // A zip code is a US place: asked with its query.
  session_.SelectedRegion = ".";
  session_.SelectedCity = "35660";
  session_.ZipQuery = "35660";
  companion_.answer = "sheffield-none.json";
  feature->AfterRefresh();
  // Against the request for Chicago only the path and the page differ: the zip code travels as a
  // query. The foreign place added no entry, so this is the whole list.
  QCOMPARE(companion_.requests,
           QStringList{"alerts.bridge.invalid\r\n/cgi-bin/findweather/\r\n"
                       "getForecast?query=35660\r\nalerts.json\r\n"});
  QVERIFY(Notified().isEmpty());
}

void AlertsFeatureTest::NoServerFailsNothing() {
  NotificationBus bare;
  QString error;
  // With no server program given, the bus runs but nobody on it takes notifications. The feature
  // is declared after the bus and so is destroyed before it.
  QVERIFY2(bare.Start({}, &error), qPrintable(error));
  auto feature = MakeFeature(bare.Address());
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();
  QVERIFY(fakes_->messages.shown.empty());
  // The tray still shows what is in effect; nothing counts as told, so a
  // server that comes later hears of it.
  QCOMPARE(LastOverlay().tip_line, std::string("Wind Advisory until 6:00 PM"));
  QVERIFY(LoadToldAlerts(
              dir_->filePath("state/zephlow/told-alerts.json").toStdString())
              .empty());
}

void AlertsFeatureTest::NoBusFailsNothing() {
  auto feature = MakeFeature(QString());  // a connection that never connected
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();
  QVERIFY(fakes_->messages.shown.empty());
  QCOMPARE(LastOverlay().tip_line, std::string("Wind Advisory until 6:00 PM"));
  QVERIFY(Notified().isEmpty());
}

void AlertsFeatureTest::FailedAnswersShowNothing_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("letter");
  QTest::newRow("not connected") << QString() << "C";
  QTest::newRow("failed") << QString() << "X";
  // With an empty letter the hook writes no status, so the refresh has to end by its own wait.
  QTest::newRow("no answer within the wait") << QString() << "";
  // The path climbs from the alerts fixtures to those of the conditions. The letter is Y, so only
  // the content of the file can lead to its refusal.
  QTest::newRow("a file that is no alerts file") << "../conditions/Chicago.dat"
                                                 << "Y";
}

void AlertsFeatureTest::FailedAnswersShowNothing() {
  QFETCH(QString, answer);
  QFETCH(QString, letter);
  auto feature = MakeFeature(bus_->Address());
  // First an alert in effect, then the failure at the next refresh: the
  // mark stays (the same place), nothing is told.
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();
  companion_.answer = answer;
  companion_.letter = letter.toStdString();
  feature->AfterRefresh();
  QVERIFY(fakes_->messages.shown.empty());
  // The one call is that of the first refresh.
  QCOMPARE(Notified().size(), 1);
  QCOMPARE(LastOverlay().tip_line, std::string("Wind Advisory until 6:00 PM"));
  QCOMPARE(QDir(dir_->filePath("work")).entryList(QDir::Files | QDir::Hidden),
           QStringList{});
  QVERIFY(!fakes_->cursor.hourglass);
  // Another place whose answer fails: what was in effect here is not there.
  session_.SelectedCity = "Peoria";
  feature->AfterRefresh();
  QVERIFY(LastOverlay().empty());
}

void AlertsFeatureTest::ShowOpensTheWarningsOfThePlacesState() {
  auto feature = MakeFeature(bus_->Address());
  companion_.answer = "chicago-alert.json";
  feature->AfterRefresh();
  const uint id = static_cast<uint>(Notified().front().value("id").toInt());
  // A second connection to the same bus plays the user, apart from the one the notifier listens
  // on.
  QDBusConnection user =
      QDBusConnection::connectToBus(bus_->Address(), "user-click");
  QVERIFY(user.isConnected());
  // Another program's notification: not ours.
  QVERIFY(NotificationBus::InvokeAction(user, id + 100, "default"));
  QVERIFY(NotificationBus::InvokeAction(user, id, "other-action"));
  // Only this one has both the right id and the right action. The list below must hold exactly one
  // IL, so an entry from either of the two before it would fail the test.
  QVERIFY(NotificationBus::InvokeAction(user, id, "default"));
  QTRY_COMPARE(shown_states_, QStringList{"IL"});
  QDBusConnection::disconnectFromBus("user-click");
}

void AlertsFeatureTest::MarkGoesWhenTheLastAlertEnds() {
  auto feature = MakeFeature(bus_->Address());
  companion_.answer = "chicago-alert.json";
  now_ = Utc("2026-01-14T23:59:59Z");  // a second before 6:00 PM
  feature->AfterRefresh();
  QVERIFY(!LastOverlay().empty());
  // The wait runs in real time, but the feature judges by now_: if this stayed a second before the
  // end, the alert would still count as in effect however long the test waited.
  now_ = Utc("2026-01-15T00:00:01Z");
  // Between refreshes: the mark goes by itself.
  QTRY_VERIFY_WITH_TIMEOUT(LastOverlay().empty(), 5000);
  // The list has to agree with the tray, and no second AfterRefresh was called to empty it.
  QCOMPARE(feature->InEffect().size(), std::size_t{0});
}

int RunAlertsFeatureTest(int argc, char** argv) {
  AlertsFeatureTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alerts_feature_test.moc"
