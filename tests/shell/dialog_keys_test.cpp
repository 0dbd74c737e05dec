// The keyboard in the program's dialogs, opened from the main window as a
// user opens them: Escape cancels or closes, Enter confirms (or presses the
// button that has the focus), and the keyboard focus shows on their
// backgrounds.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app_bench.h"
#include "forecast/frm_forecast.h"
#include "shell_test_suites.h"

using zephlow::shell::testing::AppBench;
using zephlow::shell::testing::OpenWindow;

class DialogKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void keys_data();
  void keys();
  void enterInAnOpenListOnlyPicks_data();
  void enterInAnOpenListOnlyPicks();
  void focusShowsOnTheBackground_data();
  void focusShowsOnTheBackground();

 private:
  QWidget* Open(const QString& item, const QString& window);

  std::unique_ptr<AppBench> bench_;
};

void DialogKeysTest::init() { bench_ = std::make_unique<AppBench>(); }

void DialogKeysTest::cleanup() { bench_.reset(); }

QWidget* DialogKeysTest::Open(const QString& item, const QString& window) {
  if (item == QLatin1String("frmForecast")) {
    // The forecast window itself, as its fetch leaves it.
    auto* forecast = new zephlow::forecast::frmForecast();
    forecast->show();
  } else {
    bench_->app->MainWindow()->findChild<QAction*>(item)->trigger();
  }
  QWidget* open = OpenWindow(window);
  if (open != nullptr) {
    open->activateWindow();
    (void)QTest::qWaitForWindowActive(open);
  }
  return open;
}

void DialogKeysTest::keys_data() {
  QTest::addColumn<QString>("item");  // the menu item that opens it
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("focus");  // the control with the focus
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("clicked");  // the button the key presses
  QTest::addColumn<bool>("closes");

  const int escape = Qt::Key_Escape;
  const int enter = Qt::Key_Return;
  const int keypad_enter = Qt::Key_Enter;
  QTest::newRow("location: Escape cancels")
      << "mnuLocation"
      << "frmLocation"
      << "cboCountry" << escape << "cmdCancel" << true;
  QTest::newRow("location: Enter in the zip box is Okay")
      << "mnuLocation"
      << "frmLocation"
      << "txtzipcode" << enter << "cmdOkay" << true;
  QTest::newRow("location: keypad Enter in the city list is Okay")
      << "mnuLocation"
      << "frmLocation"
      << "Combo1" << keypad_enter << "cmdOkay" << true;
  QTest::newRow("location: Enter on Cancel is Cancel")
      << "mnuLocation"
      << "frmLocation"
      << "cmdCancel" << enter << "cmdCancel" << true;
  QTest::newRow("preferences: Escape is Done")
      << "mnuPref"
      << "frmPref"
      << "Combo1" << escape << "cmdDone" << true;
  QTest::newRow("preferences: Enter on an option is Done")
      << "mnuPref"
      << "frmPref"
      << "RadioYes" << enter << "cmdDone" << true;
  QTest::newRow("about: Escape closes it") << "mnuAbout"
                                           << "About"
                                           << "lblwww" << escape << "" << true;
  QTest::newRow("about: Enter on the link is the link's")
      << "mnuAbout"
      << "About"
      << "lblwww" << enter << "" << false;
  QTest::newRow("county: Escape closes the prompt")
      << "mnuForecastText"
      << "frmForecastC"
      << "txtCounty" << escape << "" << true;
  QTest::newRow("county: Enter in the county box is Continue")
      << "mnuForecastText"
      << "frmForecastC"
      << "txtCounty" << enter << "cmdContinue" << true;
  QTest::newRow("forecast: Escape is Close")
      << "frmForecast"
      << "frmForecast"
      << "txtForecast" << escape << "cmdClose" << true;
  // Windows whose one action is their close box.
  QTest::newRow("weather cams: Escape closes the window")
      << "mnuWeatherCam"
      << "Weather_Cam"
      << "cboCamList" << escape << "" << true;
  QTest::newRow("radar image: Escape closes the window")
      << "mnuUSRadar"
      << "Satellite3"
      << "Satellite3" << escape << "" << true;
}

void DialogKeysTest::keys() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(QString, clicked);
  QFETCH(bool, closes);

  const QPointer<QWidget> open = Open(item, window);
  QVERIFY2(open != nullptr, "the window did not open");
  // A window without controls that take the focus keeps it itself.
  auto* focused =
      focus == window ? open.data() : open->findChild<QWidget*>(focus);
  QVERIFY(focused != nullptr);
  focused->setFocus();
  QCOMPARE(QApplication::focusWidget(),
           focused->focusProxy() ? focused->focusProxy() : focused);

  // Every button of the window, and which of them the key pressed.
  QStringList pressed;
  for (QAbstractButton* button : open->findChildren<QAbstractButton*>()) {
    QObject::connect(
        button, &QAbstractButton::clicked, this,
        [&pressed, name = button->objectName()] { pressed << name; });
  }
  const std::size_t opened_before = bench_->fakes->browser.opened.size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                  key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  QCoreApplication::processEvents();

  QCOMPARE(pressed, clicked.isEmpty() ? QStringList() : QStringList{clicked});
  QCOMPARE(open.isNull() || !open->isVisible(), closes);
  if (window == QLatin1String("About") && !closes) {
    QCOMPARE(bench_->fakes->browser.opened.size(), opened_before + 1);
  }
  if (open && open->isVisible()) open->close();
}

void DialogKeysTest::enterInAnOpenListOnlyPicks_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("picked");  // the last entry, which End reaches
  QTest::addColumn<int>("key");
  QTest::newRow("location: the country list")
      << "mnuLocation" << "frmLocation" << "cboCountry" << "USA"
      << int(Qt::Key_Return);
  QTest::newRow("location: the country list, keypad Enter")
      << "mnuLocation" << "frmLocation" << "cboCountry" << "USA"
      << int(Qt::Key_Enter);
  QTest::newRow("preferences: the wallpaper list")
      << "mnuPref" << "frmPref" << "Combo1" << "None" << int(Qt::Key_Return);
  QTest::newRow("preferences: the start-up list")
      << "mnuPref" << "frmPref" << "cbo_startup" << "None"
      << int(Qt::Key_Return);
}

// Alt+Down opens the list, End goes to its last entry, Enter chooses it:
// that is a pick and nothing more; the window's default button stays
// unpressed and the window open.
void DialogKeysTest::enterInAnOpenListOnlyPicks() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(QString, list);
  QFETCH(QString, picked);
  QFETCH(int, key);
  const QPointer<QWidget> open = Open(item, window);
  QVERIFY2(open != nullptr, "the window did not open");
  auto* combo = open->findChild<QComboBox*>(list);
  QVERIFY(combo != nullptr);
  combo->setFocus();
  QStringList pressed;
  for (QAbstractButton* button : open->findChildren<QAbstractButton*>()) {
    QObject::connect(
        button, &QAbstractButton::clicked, this,
        [&pressed, name = button->objectName()] { pressed << name; });
  }
  QStringList activated;
  QObject::connect(combo, &QComboBox::textActivated, this,
                   [&activated](const QString& text) { activated << text; });
  const int boxes_before = bench_->fakes->messages.shown.size();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
  QTRY_VERIFY(combo->view()->isVisible());
  // The keys reach the window that has the keyboard focus, as the window
  // system delivers them; the open list takes them from there.
  QWindow* keyboard = open->windowHandle();
  QTest::keyClick(keyboard, Qt::Key_End);
  QTest::keyClick(keyboard, Qt::Key(key),
                  key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  QCoreApplication::processEvents();

  QCOMPARE(activated, QStringList{picked});
  QVERIFY(!combo->view()->isVisible());
  QCOMPARE(pressed, QStringList());
  QCOMPARE(int(bench_->fakes->messages.shown.size()), boxes_before);
  QVERIFY(open && open->isVisible());
  open->close();
}

void DialogKeysTest::focusShowsOnTheBackground_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  QTest::newRow("location: Okay on teal") << "mnuLocation"
                                          << "frmLocation"
                                          << "cmdOkay";
  QTest::newRow("location: the zip box on teal") << "mnuLocation"
                                                 << "frmLocation"
                                                 << "txtzipcode";
  QTest::newRow("location: a list on teal") << "mnuLocation"
                                            << "frmLocation"
                                            << "cboCountry";
  QTest::newRow("preferences: an option on teal") << "mnuPref"
                                                  << "frmPref"
                                                  << "RadioNo";
  QTest::newRow("preferences: Done on teal") << "mnuPref"
                                             << "frmPref"
                                             << "cmdDone";
  QTest::newRow("county: Continue on blue") << "mnuForecastText"
                                            << "frmForecastC"
                                            << "cmdContinue";
  QTest::newRow("county: the county box on blue") << "mnuForecastText"
                                                  << "frmForecastC"
                                                  << "txtCounty";
  QTest::newRow("about: the link on dark blue") << "mnuAbout"
                                                << "About"
                                                << "lblwww";
}

// The focus ring must stand out where it is drawn: the control drawn with
// the keyboard focus differs from it drawn without in a ring's worth of
// pixels, each changed by far more than a tint.
void DialogKeysTest::focusShowsOnTheBackground() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(QString, control);
  const QPointer<QWidget> open = Open(item, window);
  QVERIFY(open != nullptr);
  auto* widget = open->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);

  // Drawn by the window, so a ring may lie just outside the control.
  const QRect around = widget->geometry().adjusted(-3, -3, 3, 3);
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QImage without = open->grab(around).toImage();
  // As after the user moved the focus with Tab: styles show the ring only
  // once the keyboard has been used.
  open->setAttribute(Qt::WA_KeyboardFocusChange);
  widget->setFocus(Qt::TabFocusReason);
  QVERIFY(widget->hasFocus());
  const QImage with = open->grab(around).toImage();
  QCOMPARE(with.size(), without.size());

  int clear_changes = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const QColor now = with.pixelColor(x, y);
      const QColor before = without.pixelColor(x, y);
      const int change = std::abs(now.red() - before.red()) +
                         std::abs(now.green() - before.green()) +
                         std::abs(now.blue() - before.blue());
      if (change >= 200) ++clear_changes;
    }
  }
  // A ring around a word at least.
  QVERIFY2(clear_changes >= 40,
           qPrintable(
               QStringLiteral("%1 clearly changed pixels").arg(clear_changes)));
  open->close();
}

int RunDialogKeysTests(int argc, char** argv) {
  DialogKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "dialog_keys_test.moc"
