// Start-up beyond the design: a first start (no settings file, no places)
// asks for a place; "Start with the last place I chose", on for a new
// settings file, fetches the place last shown when no start-up location is
// chosen; the main window comes back where it stood, on the screen.
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "platform/twips.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/last_place.h"
#include "shell/main_window_place.h"
#include "shell/startup_location.h"
#include "shell_test_suites.h"

using zephlow::platform::FakePlatform;
using zephlow::shell::App;
using zephlow::shell::Form1;
using zephlow::shell::WriteLastPlace;

namespace {

// A key that is not in the file reads as an empty string, which the tests use to check that an
// option was not written. The file is found through XDG_CONFIG_HOME, so init() must have run
// first.
std::string Read(const char* section, const char* key) {
  return zephlow::platform::ReadIniValue(section, key,
                                         zephlow::settings::kIniFile);
}

void Write(const char* section, const char* key, const char* value) {
  zephlow::platform::WriteIniValue(section, key, value,
                                   zephlow::settings::kIniFile);
}

// Finds a window by its object name among the top-level ones. A hidden window does not count as
// open, and nullptr means there is none.
QWidget* OpenWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return widget;
  }
  return nullptr;
}

// A menu of captions, for the pure start-up choice.
class Captions : public zephlow::locations::PresetMenuView {
 public:
  explicit Captions(std::vector<std::string> captions)
      : captions_(std::move(captions)) {}
  // Past the last caption the text is empty, as for a menu item nobody filled. The size is cast to
  // int so that the comparison stays signed.
  std::string Caption(int index) const override {
    return index < int(captions_.size()) ? captions_[index] : std::string();
  }
  // The setters do nothing, since the choice under test has only to read the menu.
  void SetCaption(int, const std::string&) override {}
  void SetItemVisible(int, bool) override {}
  bool ItemVisible(int index) const override {
    return index < int(captions_.size());
  }

 private:
  std::vector<std::string> captions_;
};

}  // namespace

// Each test gets a fresh settings directory, fake platform and App from init(), then prepares
// settings, saved places or the last-place file, and only then calls Start(), because start-up is
// where the App acts on them. The pure functions LastPlacePresetIndex and KeptOnScreen are checked
// from tables without starting the App. The effects are read back from the settings file, the
// session, the launcher's recorded calls and the window itself.
class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstStartAsksForAPlace();
  void firstStartWithPlacesFetchesTheLastOne();
  void existingSettingsStartAsDesigned();

  void lastPlaceIndex_data();
  void lastPlaceIndex();
  void lastPlaceChosenAtStart_data();
  void lastPlaceChosenAtStart();
  void shownPlaceIsKept();
  void lastPlaceFileIsOurs();

  void keptOnScreen_data();
  void keptOnScreen();
  void mainWindowComesBackWhereItStood();
  void mainWindowPlaceOffTheScreenComesBackOnIt();
  void movedMainWindowIsWrittenDown();

 private:
  void ExistingSettingsFile();
  void Start();
  QString StateDir() const { return config_->filePath(QStringLiteral("state")); }

  // Members are destroyed in reverse order, so this order of declaration lets the App go first,
  // then the fakes, then the directory, just as cleanup() does it.
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<FakePlatform> fakes_;
  std::unique_ptr<App> app_;
};

// The order matters: XDG_CONFIG_HOME has to point into the temporary directory before anything
// looks for settings, and state_dir has to be set before the App is built on the platform. No
// settings file is made here, so a test that does nothing more is a first start.
void StartUpTest::init() {
  config_ = std::make_unique<QTemporaryDir>();
  QVERIFY(config_->isValid());
  qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
  fakes_ = std::make_unique<FakePlatform>(".", config_->path().toStdString());
  fakes_->platform.state_dir = StateDir().toStdString();
  app_ = std::make_unique<App>(fakes_->platform, [] {});
}

void StartUpTest::cleanup() {
  app_.reset();
  fakes_.reset();
  // Steps out of the temporary directory, in case it is the current one, before it is deleted;
  // otherwise later tests could be left with a working directory that no longer exists.
  QDir::setCurrent(QDir::tempPath());
  config_.reset();
}

// The file is left empty: that it exists is what tells a later start from a first one. Call this
// before Start(), and before Write() where a test sets options.
void StartUpTest::ExistingSettingsFile() {
  QVERIFY(QDir(config_->path()).mkpath(QStringLiteral("zephlow")));
  QFile settings(config_->filePath(QStringLiteral("zephlow/Zephlow.ini")));
  QVERIFY(settings.open(QIODevice::WriteOnly));
}

// Waits until the window is really on display, since its frame geometry is not dependable before
// that. The wait also runs events, so whatever start-up has put off may already have happened on
// return.
void StartUpTest::Start() {
  app_->Start();
  QVERIFY(app_->MainWindow() != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(app_->MainWindow()));
}

// No settings file and no places: the main window comes up empty, then the
// location dialog opens over it; the new settings file has the last place
// on.
void StartUpTest::firstStartAsksForAPlace() {
  // Calls the App directly instead of the Start() helper, whose wait runs the event loop and could
  // open the dialog before the check that it is not there yet.
  app_->Start();
  QVERIFY(app_->MainWindow()->isVisible());
  QCOMPARE(OpenWindow(QStringLiteral("frmLocation")), nullptr);
  QTRY_VERIFY(OpenWindow(QStringLiteral("frmLocation")) != nullptr);
  QCOMPARE(Read("Startup", "LastPlace"), std::string("1"));
  QVERIFY(fakes_->launcher.calls.empty());
  QVERIFY(fakes_->messages.shown.empty());
}

// Places kept but no settings file (a settings file deleted): no dialog,
// and the new file's last place fetches the newest of them.
void StartUpTest::firstStartWithPlacesFetchesTheLastOne() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  // loc1 is the newer of the two. Its caption has a space, while the session below holds the city
  // with an underscore, Broken_Bow, and the region apart from it.
  fakes_->store.Save("Zephlow", "Locations", "loc1", "Broken Bow, NE");
  Start();
  QCOMPARE(Read("Startup", "LastPlace"), std::string("1"));
  QCOMPARE(app_->session().SelectedCity, std::string("Broken_Bow"));
  QCOMPARE(app_->session().SelectedRegion, std::string("NE"));
  QCOMPARE(fakes_->launcher.calls.size(), std::size_t{1});
  // Gives a dialog that was put off to the event loop time to open; without the wait the next
  // check could pass too early.
  QTest::qWait(20);
  QCOMPARE(OpenWindow(QStringLiteral("frmLocation")), nullptr);
}

// An existing settings file without the option: as designed, no dialog and
// nothing fetched, and the file is not given the option.
void StartUpTest::existingSettingsStartAsDesigned() {
  ExistingSettingsFile();
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  // A last place is on file, so that nothing is fetched here because the option is missing and not
  // because there was no place to fetch.
  QVERIFY(WriteLastPlace(StateDir().toStdString(),
                         QStringLiteral("Muscle_Shoals, AL")));
  Start();
  QTest::qWait(20);
  QCOMPARE(OpenWindow(QStringLiteral("frmLocation")), nullptr);
  QVERIFY(fakes_->launcher.calls.empty());
  QCOMPARE(Read("Startup", "LastPlace"), std::string());
}

void StartUpTest::lastPlaceIndex_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<int>("preset_count");
  QTest::addColumn<QString>("last");  // "-" for none kept
  QTest::addColumn<int>("index");     // -1 for none
  const QStringList three{"Chicago, IL", "Banff, Canada (O)",
                          "35661 - Muscle Shoals, AL"};
  QTest::newRow("the one last shown") << three << 3 << "Chicago, IL" << 0;
  QTest::newRow("none kept: the newest") << three << 3 << "-" << 2;
  QTest::newRow("kept one gone: the newest") << three << 3 << "Paris" << 2;
  // The wanted caption stands at index 2, but a count of 2 covers just indexes 0 and 1, so the
  // choice falls back to the newest of those, 1.
  QTest::newRow("saved after start-up: not an item start-up filled")
      << three << 2 << "35661 - Muscle Shoals, AL" << 1;
  QTest::newRow("no places") << QStringList{} << 0 << "Chicago, IL" << -1;
  QTest::newRow("two alike: the first")
      << QStringList{"Waco, TX", "Waco, TX"} << 2 << "Waco, TX" << 0;
}

void StartUpTest::lastPlaceIndex() {
  QFETCH(QStringList, captions);
  QFETCH(int, preset_count);
  QFETCH(QString, last);
  QFETCH(int, index);
  std::vector<std::string> items;
  for (const QString& caption : captions) items.push_back(caption.toStdString());
  const Captions menu(items);
  // The column holds plain strings, so "-" is turned into an empty optional here, and a missing
  // result becomes -1 below.
  const std::optional<QString> kept =
      last == QLatin1String("-") ? std::nullopt : std::optional<QString>(last);
  const auto chosen =
      zephlow::shell::LastPlacePresetIndex(kept, menu, preset_count);
  QCOMPARE(chosen.value_or(-1), index);
}

void StartUpTest::lastPlaceChosenAtStart_data() {
  QTest::addColumn<QString>("last_place");   // [Startup] LastPlace
  QTest::addColumn<QString>("startup_loc");  // [Setting] Startup_loc
  QTest::addColumn<QString>("city");         // what start-up chose
  QTest::newRow("on: the place last shown") << "1" << "" << "Muscle_Shoals";
  // Startup_loc counts from 0: "1" means loc1, Broken Bow, and it wins over the last place, Muscle
  // Shoals.
  QTest::newRow("on, a start-up location: that one") << "1" << "1"
                                                     << "Broken_Bow";
  // Any start-up location that is set keeps the last place out of it, even one like 7 that points
  // to no saved place.
  QTest::newRow("on, a start-up location out of range: none")
      << "1" << "7" << "";
  QTest::newRow("off") << "0" << "" << "";
  QTest::newRow("not set (an existing file)") << "" << "" << "";
}

void StartUpTest::lastPlaceChosenAtStart() {
  QFETCH(QString, last_place);
  QFETCH(QString, startup_loc);
  QFETCH(QString, city);
  ExistingSettingsFile();
  // An empty column leaves the key out of the file altogether, which is a different case from
  // writing "0".
  if (!last_place.isEmpty()) {
    Write("Startup", "LastPlace", last_place.toLatin1().constData());
  }
  Write("Setting", "Startup_loc", startup_loc.toLatin1().constData());
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  fakes_->store.Save("Zephlow", "Locations", "loc1", "Broken Bow, NE");
  QVERIFY(WriteLastPlace(StateDir().toStdString(),
                         QStringLiteral("Muscle_Shoals, AL")));
  Start();
  QCOMPARE(QString::fromStdString(app_->session().SelectedCity), city);
  // The launcher is started once when a place was chosen and not at all otherwise, so an unwanted
  // fetch shows up even if the session stays empty.
  QCOMPARE(fakes_->launcher.calls.size(), std::size_t(city.isEmpty() ? 0 : 1));
}

// A place fetched and kept in Get Stats becomes the last place; a failed
// download keeps the one before.
void StartUpTest::shownPlaceIsKept() {
  ExistingSettingsFile();
  QTemporaryDir work;
  // The App goes before the fakes it was built on are replaced. The new fakes work in a directory
  // of their own, while settings and state stay where init() put them.
  app_.reset();
  fakes_ = std::make_unique<FakePlatform>(".", work.path().toStdString());
  fakes_->platform.state_dir = StateDir().toStdString();
  bool answer = true;
  // Plays the companion program. `answer` is captured by reference, so setting it to false further
  // down turns the next download into a failed one.
  fakes_->launcher.on_start = [&](const zephlow::platform::FakeLauncher::Call&) {
    if (!answer) {
      Write("Setting", "Download", "X");
      return;
    }
    const QString target = work.filePath(
        QString::fromStdString(Read("Stuff", "outfile")));
    // QFile::copy does not overwrite, so a file from an earlier download has to be removed first.
    QFile::remove(target);
    QFile::copy(QStringLiteral(ZEPHLOW_FIXTURES "/conditions/Chicago.dat"),
                target);
    // Success is reported only after the page is in place, so that whoever sees the "Y" finds a
    // complete file.
    Write("Setting", "Download", "Y");
  };
  app_ = std::make_unique<App>(fakes_->platform, [] {});
  Start();
  app_->session().SelectedRegion = "IL";
  app_->session().SelectedCity = "Chicago";
  app_->RefreshConditions();
  QCOMPARE(app_->MainWindow()->Caption(0), std::string("Chicago, IL"));
  QCOMPARE(zephlow::shell::ReadLastPlace(StateDir().toStdString()),
           std::optional<QString>(QStringLiteral("Chicago, IL")));

  // The session already names Broken Bow when this download fails, yet Chicago stays on file: the
  // last place follows what was shown, not what was asked for.
  answer = false;
  app_->session().SelectedRegion = "NE";
  app_->session().SelectedCity = "Broken_Bow";
  app_->RefreshConditions();
  QCOMPARE(zephlow::shell::ReadLastPlace(StateDir().toStdString()),
           std::optional<QString>(QStringLiteral("Chicago, IL")));
}

// JSON of a version of ours; anything else is not a last place.
void StartUpTest::lastPlaceFileIsOurs() {
  const std::string dir = StateDir().toStdString();
  QCOMPARE(zephlow::shell::ReadLastPlace(dir), std::nullopt);
  // The umlaut checks that text beyond ASCII survives being written and read back.
  QVERIFY(zephlow::shell::WriteLastPlace(dir, QStringLiteral("Zürich (O)")));
  QFile file(StateDir() + QStringLiteral("/last-place.json"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  QVERIFY(text.contains("\"version\": 1"));
  QCOMPARE(zephlow::shell::ReadLastPlace(dir),
           std::optional<QString>(QStringLiteral("Zürich (O)")));
  // No stray temporary file beside it.
  QCOMPARE(QDir(StateDir()).entryList(QDir::Files),
           QStringList{QStringLiteral("last-place.json")});

  // Each text is wrong in its own way: another version, no version, a caption that is a number, no
  // JSON, and nothing at all. The file is truncated each time so that no rest of a longer text
  // remains.
  for (const QByteArray& other :
       {QByteArray("{\"version\": 2, \"caption\": \"Chicago, IL\"}"),
        QByteArray("{\"caption\": \"Chicago, IL\"}"),
        QByteArray("{\"version\": 1, \"caption\": 7}"),
        QByteArray("not json"), QByteArray()}) {
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(other);
    file.close();
    QVERIFY2(!zephlow::shell::ReadLastPlace(dir), other.constData());
  }
  QCOMPARE(zephlow::shell::ReadLastPlace(std::string()), std::nullopt);
  QVERIFY(!zephlow::shell::WriteLastPlace(std::string(), QStringLiteral("x")));
}

void StartUpTest::keptOnScreen_data() {
  QTest::addColumn<QPoint>("saved");
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<QPoint>("place");
  // On the 1024 by 768 screen this frame fits with its left edge at 692 at most (1024 - 332) and
  // its top at 388 at most (768 - 380); the expected places below come from these limits.
  const QSize frame(332, 380);
  const QList<QRect> one{QRect(0, 0, 1024, 768)};
  const QList<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
  QTest::newRow("on the screen: as it stood")
      << QPoint(40, 60) << frame << one << QPoint(40, 60);
  QTest::newRow("half off the right edge")
      << QPoint(900, 60) << frame << one << QPoint(692, 60);
  QTest::newRow("off the bottom")
      << QPoint(40, 700) << frame << one << QPoint(40, 388);
  QTest::newRow("left of and above it")
      << QPoint(-200, -50) << frame << one << QPoint(0, 0);
  QTest::newRow("on a screen that is gone")
      << QPoint(1500, 300) << frame << one << QPoint(692, 300);
  QTest::newRow("on the second screen")
      << QPoint(1500, 300) << frame << two << QPoint(1500, 300);
  // From 950 the frame reaches to 1282, so 74 pixels of its width lie on the first screen and 258
  // on the second. The second is chosen, and the left edge moves to where it begins, 1024.
  QTest::newRow("mostly on the second screen")
      << QPoint(950, 300) << frame << two << QPoint(1024, 300);
  QTest::newRow("below a top panel")
      << QPoint(40, 0) << frame << QList<QRect>{QRect(0, 28, 1024, 740)}
      << QPoint(40, 28);
  // Here the furthest left edge would be 1024 - 2000, below zero, so the top-left corner has to
  // win over the far edges.
  QTest::newRow("larger than the screen: its top-left on it")
      << QPoint(100, 100) << QSize(2000, 1000) << one << QPoint(0, 0);
}

void StartUpTest::keptOnScreen() {
  QFETCH(QPoint, saved);
  QFETCH(QSize, frame);
  QFETCH(QList<QRect>, screens);
  QFETCH(QPoint, place);
  QCOMPARE(zephlow::shell::KeptOnScreen(saved, frame, screens), place);
}

void StartUpTest::mainWindowComesBackWhereItStood() {
  ExistingSettingsFile();
  Write("Window", "Left", "600");  // twips: 40 pixels
  // At 15 twips to the pixel, 900 is 60 pixels down.
  Write("Window", "Top", "900");
  Start();
  QCOMPARE(app_->MainWindow()->frameGeometry().topLeft(), QPoint(40, 60));
}

void StartUpTest::mainWindowPlaceOffTheScreenComesBackOnIt() {
  ExistingSettingsFile();
  // These are -200 and 6600 pixels, off to the left and far below, so the window should end up in
  // the lower left corner of the available area.
  Write("Window", "Left", "-3000");
  Write("Window", "Top", "99000");
  Start();
  Form1* form = app_->MainWindow();
  const QRect area = form->screen()->availableGeometry();
  QVERIFY2(area.contains(form->frameGeometry()),
           qPrintable(QStringLiteral("%1,%2 %3x%4")
                          .arg(form->frameGeometry().x())
                          .arg(form->frameGeometry().y())
                          .arg(form->frameGeometry().width())
                          .arg(form->frameGeometry().height())));
  QCOMPARE(form->frameGeometry().left(), area.left());
  QCOMPARE(form->frameGeometry().bottom(), area.bottom());
}

// Moved, it is written down once it stands still, in twips; the written
// place brings it back there at the next load.
void StartUpTest::movedMainWindowIsWrittenDown() {
  ExistingSettingsFile();
  Start();
  Form1* form = app_->MainWindow();
  form->move(90, 45);
  // 90 pixels times 15 is 1350 twips, and 45 times 15 is 675. The check is repeated because the
  // place is not written at the moment of the move.
  QTRY_COMPARE(Read("Window", "Left"), std::string("1350"));
  QCOMPARE(Read("Window", "Top"), std::string("675"));
  QCOMPARE(Read("Setting", "Startup_loc"), std::string());

  // Exit, then a child window closing loads the main window again.
  form->move(120, 30);
  // Closing does not wait for the window to stand still: the new place, 120 by 30 pixels, must be
  // on file as soon as close() returns.
  form->close();
  QCOMPARE(Read("Window", "Left"), std::string("1800"));
  QCOMPARE(Read("Window", "Top"), std::string("450"));
  // Carries out the deletion that closing put off, so that RestoreMainWindow() builds a new
  // window. `form` must not be used from here on, which is why the checks ask for MainWindow()
  // again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app_->RestoreMainWindow();
  QVERIFY(QTest::qWaitForWindowExposed(app_->MainWindow()));
  QCOMPARE(app_->MainWindow()->frameGeometry().topLeft(), QPoint(120, 30));
}

// Returns the number of failed tests, so 0 means that all passed.
int RunStartUpTests(int argc, char** argv) {
  StartUpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
