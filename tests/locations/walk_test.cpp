// The whole road with the real program on the offscreen platform: choose a
// place in frmLocation, a fake companion stores the fixture page, the main
// window shows it and Get Stats keeps it; after a restart with
// "Startup_loc" naming it, it is fetched again, and choosing it from Get
// Stats fetches it once more.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combo_pick.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

using testing::Pick;

// Reads the settings file the program itself writes, so the fake companion learns about a request
// through the file and not from the test.
std::string Setting(const char* section, const char* key) {
  return platform::ReadIniValue(section, key, settings::kIniFile);
}

// One run of the program over fakes; the store is handed from run to run.
class ProgramRun {
 public:
  // The store's values and the launcher's handler are in place before the App is created, so the
  // program finds its presets and its companion from the start.
  ProgramRun(const QString& work_dir,
             const std::map<std::string, std::string>& store)
      : fakes_(".", work_dir.toStdString()), work_dir_(work_dir) {
    fakes_.store.values = store;
    // The companion: store the fixture page under "outfile", then say done.
    fakes_.launcher.on_start = [this](const platform::FakeLauncher::Call&) {
      const std::string outfile = Setting("Stuff", "outfile");
      requests.push_back(Setting("Stuff", "url1") + Setting("Stuff", "infile"));
      const QString target = work_dir_ + "/" + QString::fromStdString(outfile);
      // QFile::copy does not overwrite, so a page left from an earlier request would otherwise
      // stay in place and be read again.
      QFile::remove(target);
      // A page supplied by the test wins over the fixture of the same name.
      if (const auto page = pages.find(outfile); page != pages.end()) {
        QFile file(target);
        if (file.open(QIODevice::WriteOnly)) file.write(page->second);
      } else {
        QFile::copy(QStringLiteral(ZEPHLOW_CONDITIONS_FIXTURES "/") +
                        QString::fromStdString(outfile),
                    target);
      }
      // Comes last because "Y" says the page is ready to be read.
      platform::WriteIniValue("Setting", "Download", "Y", settings::kIniFile);
    };
    app_ = std::make_unique<shell::App>(fakes_.platform, [] {});
  }
  ~ProgramRun() {
    // The app goes first, while the fakes it was built over still exist. Changing the folder
    // afterwards keeps the process from standing in the work folder when the test deletes it.
    app_.reset();
    QDir::setCurrent(QDir::tempPath());
  }

  shell::App& app() { return *app_; }
  shell::Form1* form() { return app_->MainWindow(); }
  // A reference into this run's fakes. The tests copy it before the run ends, and that copy is
  // what the next run starts from.
  const std::map<std::string, std::string>& store() const {
    return fakes_.store.values;
  }
  std::vector<std::string> Messages() const { return fakes_.messages.Texts(); }
  // The label must exist under this name, since the result of findChild is used without a check.
  QString Label(const char* name) const {
    return app_->MainWindow()->findChild<QLabel*>(QString::fromLatin1(name))
        ->text();
  }
  QWidget* OpenLocationDialog() {
    form()->findChild<QAction*>(QStringLiteral("mnuLocation"))->trigger();
    // The dialog is found by its object name among the top-level windows, and hidden ones are
    // passed over. This works because the menu action returns while the dialog stays open. The
    // result is null if no dialog came up.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String("frmLocation") &&
          widget->isVisible()) {
        return widget;
      }
    }
    return nullptr;
  }

  std::vector<std::string> requests;
  // Pages of its own by local file name; the others are the fixtures'.
  std::map<std::string, QByteArray> pages;

 private:
  // Declared before app_, so it is built earlier and destroyed later than the App that uses it.
  platform::FakePlatform fakes_;
  QString work_dir_;
  std::unique_ptr<shell::App> app_;
};

}  // namespace

class WalkTest : public QObject {
  Q_OBJECT

 private slots:
  void ChooseShowKeepAndFetchAtStartUp_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("sky");
    QTest::newRow("US city") << "USA" << "Illinois" << "Chicago"
                             << "/US/IL/Chicago.html" << "Chicago, IL"
                             << "Zephlow - Chicago, Illinois" << "72 F (22 C)"
                             << "Partly Cloudy";
    // "Alberta" is picked in the dialog, but the preset says "Canada (O)" and the request uses
    // station number 71122. The row therefore covers the lookup on the way out and the page's
    // place text on the way back.
    QTest::newRow("foreign city")
        << "Canada" << "Alberta" << "Banff" << "/global/stations/71122.html"
        << "Banff, Canada (O)" << "Zephlow - Banff, Canada" << "48 F (9 C)"
        << "Scattered Clouds";
  }
  void ChooseShowKeepAndFetchAtStartUp() {
    QFETCH(QString, group);
    QFETCH(QString, entry);
    QFETCH(QString, city);
    QFETCH(QString, request);
    QFETCH(QString, preset);
    QFETCH(QString, caption);
    QFETCH(QString, temperature);
    QFETCH(QString, sky);
    // Both folders live as long as the test, so the second run finds the settings left by the
    // first.
    QTemporaryDir config;
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    std::map<std::string, std::string> store;

    {
      ProgramRun run(work.path(), store);
      run.app().Start();
      QVERIFY(QTest::qWaitForWindowExposed(run.form()));
      QCOMPARE(run.form()->ViewstatsItem(0)->text(), QString("(none selected)"));
      QWidget* dialog = run.OpenLocationDialog();
      QVERIFY(dialog != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      Pick(dialog->findChild<QComboBox*>("cboCountry"), group);
      Pick(dialog->findChild<QComboBox*>("cboState"), entry);
      Pick(dialog->findChild<QComboBox*>("Combo1"), city);
      // The click carries the whole fetch through the fake companion before it returns, so the
      // checks that follow need no waiting.
      QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOkay"),
                        Qt::LeftButton);

      QCOMPARE(run.requests, std::vector<std::string>{request.toStdString()});
      QCOMPARE(run.Messages(), std::vector<std::string>{});
      QCOMPARE(run.form()->windowTitle(), caption);
      QCOMPARE(run.Label("lblTemp2"), temperature);
      QCOMPARE(run.Label("lblSky2"), sky);
      QCOMPARE(run.form()->ViewstatsItem(0)->text(), preset);
      QVERIFY(run.form()->ViewstatsItem(0)->isVisible());
      QVERIFY(!run.form()->ViewstatsItem(1)->isVisible());
      // The page is deleted once read.
      QVERIFY(QDir(work.path()).entryList({"*.dat"}, QDir::Files).isEmpty());
      // Copied before the closing brace destroys the run and its store with it.
      store = run.store();
    }

    // "0" names loc0, the preset the first run just saved.
    platform::WriteIniValue("Setting", "Startup_loc", "0", settings::kIniFile);
    // Takes back the "Y" left by the first run, so the second run succeeds through a companion
    // call of its own.
    platform::WriteIniValue("Setting", "Download", "N", settings::kIniFile);
    {
      ProgramRun run(work.path(), store);
      run.app().Start();
      QCOMPARE(run.requests, std::vector<std::string>{request.toStdString()});
      QCOMPARE(run.form()->windowTitle(), caption);
      QCOMPARE(run.Label("lblTemp2"), temperature);
      QCOMPARE(run.form()->ViewstatsItem(0)->text(), preset);
      // The fetch at start-up offers the same place for saving again, and it must be recognised as
      // item 0.
      QVERIFY(!run.form()->ViewstatsItem(1)->isVisible());

      // Chosen again from Get Stats: the same request, no second preset.
      run.form()->SetCaption(std::string("Zephlow"));
      run.form()->ViewstatsItem(0)->trigger();
      QCOMPARE(run.requests, (std::vector<std::string>{request.toStdString(),
                                                       request.toStdString()}));
      // The title was set to plain "Zephlow" just before, so the full caption can come from
      // nothing but the new fetch.
      QCOMPARE(run.form()->windowTitle(), caption);
      QVERIFY(!run.form()->ViewstatsItem(1)->isVisible());
      QCOMPARE(run.store().size(), std::size_t{1});
    }
  }

  // A zip code of a state the catalogue lacks is kept as "66044 - Lawrence,
  // " (no region code). It comes back from Get Stats, at the timer's
  // refresh, and at the next start, each time without asking for a place.
  void ZipOfAStateTheCatalogueLacksComesBack() {
    QTemporaryDir config;
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QFile chicago(QStringLiteral(ZEPHLOW_CONDITIONS_FIXTURES "/Chicago.dat"));
    QVERIFY(chicago.open(QIODevice::ReadOnly));
    // The Chicago fixture with just the place changed, so the rest of the page reads as usual
    // while Kansas has no code in the catalogue.
    const QByteArray lawrence =
        chicago.readAll().replace("Chicago, Illinois", "Lawrence, Kansas");
    const std::string request = "/cgi-bin/findweather/getForecast?query=66044";
    const std::string preset = "66044 - Lawrence, ";
    std::map<std::string, std::string> store;
    {
      ProgramRun run(work.path(), store);
      // Has to be set before the fetch: without it the companion would look for a fixture called
      // 66044.dat.
      run.pages["66044.dat"] = lawrence;
      run.app().Start();
      QWidget* dialog = run.OpenLocationDialog();
      QVERIFY(dialog != nullptr);
      QTest::keyClicks(dialog->findChild<QLineEdit*>("txtzipcode"), "66044");
      QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOkay"),
                        Qt::LeftButton);
      QCOMPARE(run.form()->windowTitle(),
               QStringLiteral("Zephlow - Lawrence, Kansas"));
      // The window title shows the page's place in full, while the preset ends after the comma
      // because no state code was found.
      QCOMPARE(run.form()->Caption(0), preset);

      run.form()->SetCaption(std::string("Zephlow"));
      // Recall turns "66044 - Lawrence, " into zip 66044 with the placeholder region ".", so the
      // program has a location to ask for and sends the same request.
      run.form()->ViewstatsItem(0)->trigger();
      QCOMPARE(run.requests, (std::vector<std::string>{request, request}));
      QCOMPARE(run.form()->windowTitle(),
               QStringLiteral("Zephlow - Lawrence, Kansas"));
      // The 36th tick refreshes the same place.
      for (int i = 0; i < 36; ++i) {
        // Fires the timer's signal directly, so 36 ticks pass at once and their handlers have run
        // when the loop ends.
        QVERIFY(QMetaObject::invokeMethod(run.form()->Timer1(), "timeout",
                                          Qt::DirectConnection));
      }
      // One request each from the dialog, the menu and the timer. The first 35 ticks must
      // therefore have fetched nothing.
      QCOMPARE(run.requests.size(), std::size_t{3});
      QCOMPARE(run.requests.back(), request);
      QCOMPARE(run.Messages(), std::vector<std::string>{});
      QVERIFY(!run.form()->ViewstatsItem(1)->isVisible());
      store = run.store();
    }
    platform::WriteIniValue("Setting", "Startup_loc", "0", settings::kIniFile);
    {
      ProgramRun run(work.path(), store);
      // The pages belong to one run and are not carried over like the store, so this one is
      // supplied again.
      run.pages["66044.dat"] = lawrence;
      run.app().Start();
      QCOMPARE(run.requests, std::vector<std::string>{request});
      QCOMPARE(run.form()->windowTitle(),
               QStringLiteral("Zephlow - Lawrence, Kansas"));
      // A message here would mean the start-up asked the user for a location instead of using the
      // stored zip.
      QCOMPARE(run.Messages(), std::vector<std::string>{});
    }
  }
};

ZEPHLOW_LOCATIONS_SUITE(WalkTest);

}  // namespace zephlow::locations

#include "walk_test.moc"
