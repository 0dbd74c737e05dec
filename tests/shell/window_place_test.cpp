// The dialogs and secondary windows as the main window opens them: each
// comes up centred over the main window and transient for it (the window
// system keeps it with the main window), a second window of the same size
// a step aside; and the two fixed dialogs keep their size.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "app_bench.h"
#include "shell_test_suites.h"

using zephlow::shell::testing::AppBench;
using zephlow::shell::testing::OpenWindow;

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void opensOverTheMainWindow_data();
  void opensOverTheMainWindow();
  void reportsStandAsideFromEachOther();
  void fixedDialogs_data();
  void fixedDialogs();

 private:
  QWidget* Trigger(const char* item, const QString& window);

  std::unique_ptr<AppBench> bench_;
};

void WindowPlaceTest::init() {
  bench_ = std::make_unique<AppBench>();
  QVERIFY(QTest::qWaitForWindowExposed(bench_->app->MainWindow()));
  // Off the screen's centre, so that "over the main window" and "centred
  // on the screen" differ.
  bench_->app->MainWindow()->move(60, 50);
}

void WindowPlaceTest::cleanup() { bench_.reset(); }

QWidget* WindowPlaceTest::Trigger(const char* item, const QString& window) {
  QWidget* main_window = bench_->app->MainWindow();
  main_window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
  if (window == QLatin1String("frmForecast")) {
    // The forecast window comes after the county prompt's Continue.
    QWidget* prompt = OpenWindow(QStringLiteral("frmForecastC"));
    if (prompt == nullptr) return nullptr;
    prompt->findChild<QPushButton*>(QStringLiteral("cmdContinue"))->click();
  }
  return OpenWindow(window);
}

void WindowPlaceTest::opensOverTheMainWindow_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");
  QTest::newRow("location dialog") << "mnuLocation" << "frmLocation";
  QTest::newRow("preferences") << "mnuPref" << "frmPref";
  QTest::newRow("about box") << "mnuAbout" << "About";
  QTest::newRow("about box from the tray") << "mnuAbouti" << "About";
  QTest::newRow("county prompt") << "mnuForecastText" << "frmForecastC";
  QTest::newRow("forecast") << "mnuForecastText" << "frmForecast";
  QTest::newRow("warnings") << "mnuWarnings" << "frmWarnings";
  QTest::newRow("weather cams") << "mnuWeatherCam" << "Weather_Cam";
  QTest::newRow("days ahead") << "mnuDaysAhead" << "frmDaysAhead";
}

void WindowPlaceTest::opensOverTheMainWindow() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QWidget* main_window = bench_->app->MainWindow();
  QWidget* open = Trigger(item.toLatin1().constData(), window);
  QVERIFY2(open != nullptr, "the window did not open");
  QVERIFY(open->windowHandle() != nullptr);
  QCOMPARE(open->windowHandle()->transientParent(),
           main_window->windowHandle());
  const QRect area = main_window->screen()->availableGeometry();
  QVERIFY(area.contains(open->frameGeometry()));
  // Centred over it, unless the screen's edge pushed it aside.
  const QRect over = main_window->frameGeometry();
  const QRect frame = open->frameGeometry();
  if (frame.left() > area.left()) {
    QVERIFY2(std::abs(frame.center().x() - over.center().x()) <= 1,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(frame.center().x())
                            .arg(over.center().x())));
  }
  if (frame.top() > area.top()) {
    QVERIFY2(std::abs(frame.center().y() - over.center().y()) <= 1,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(frame.center().y())
                            .arg(over.center().y())));
  }
}

// The forecast and the warnings are of one size: the second stands a step
// down and right of the first, not hidden under it.
void WindowPlaceTest::reportsStandAsideFromEachOther() {
  bench_->app->MainWindow()->move(200, 150);
  QWidget* forecast = Trigger("mnuForecastText", QStringLiteral("frmForecast"));
  QVERIFY(forecast != nullptr);
  QWidget* warnings = Trigger("mnuWarnings", QStringLiteral("frmWarnings"));
  QVERIFY(warnings != nullptr);
  const QPoint step = warnings->pos() - forecast->pos();
  QVERIFY2(step.x() > 0 && step.x() == step.y(),
           qPrintable(QStringLiteral("%1, %2").arg(step.x()).arg(step.y())));
}

void WindowPlaceTest::fixedDialogs_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");
  QTest::newRow("preferences") << "mnuPref" << "frmPref";
  QTest::newRow("county prompt") << "mnuForecastText" << "frmForecastC";
}

// Their controls stand in fixed places: no size to change, so the window
// system draws no resize handle along their bottom edge.
void WindowPlaceTest::fixedDialogs() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QWidget* open = Trigger(item.toLatin1().constData(), window);
  QVERIFY(open != nullptr);
  QCOMPARE(open->minimumSize(), open->maximumSize());
  QCOMPARE(open->size(), open->minimumSize());
  QCOMPARE(open->windowType(), Qt::Dialog);
}

int RunWindowPlaceTests(int argc, char** argv) {
  WindowPlaceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_place_test.moc"
