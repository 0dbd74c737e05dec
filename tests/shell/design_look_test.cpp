// The windows drawn as designed: every caption in the design's face (or
// Liberation Sans, which has its widths) at its design size, neither
// narrowed nor shrunk, and all of its text inside its place; the cam list
// opens wide enough for its longest entry and the cam wait text keeps a
// margin.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

#include "app_bench.h"
#include "shell/form1.h"
#include "images/weather_cam_window.h"
#include "shell_test_suites.h"

using zephlow::shell::Form1;
using zephlow::shell::testing::AppBench;
using zephlow::shell::testing::OpenWindow;

namespace {

// The rectangle the label's text takes, in the label's coordinates.
QRect TextRect(const QLabel& label) {
  // The wrap flag is passed only for labels that wrap; without it the text is measured unbroken.
  // The result may be larger than the label, which is how the tests below notice text that does
  // not fit.
  const int flags =
      int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
  return label.fontMetrics().boundingRect(label.contentsRect(), flags,
                                          label.text());
}

}  // namespace

// Compares fonts and text extents in the real windows of a started App. Each test and data row has
// its own bench, so a caption changed or a window opened by one does not reach the next.
class DesignLookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void captionsAtDesignSize_data();
  void captionsAtDesignSize();
  void menusInTheBarsFace();
  void camListShowsWholeEntries();
  void camWaitTextKeepsAMargin();

 private:
  std::unique_ptr<AppBench> bench_;
};

// Point sizes become pixels through the DPI: at 96, 9.75 points are 9.75 * 96 / 72 = 13 pixels,
// while the places of the labels are fixed for that scale. A skip here skips every test of the
// class.
void DesignLookTest::initTestCase() {
  if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96) {
    QSKIP("the design sizes below are at 96 DPI");
  }
}

void DesignLookTest::init() { bench_ = std::make_unique<AppBench>(); }

void DesignLookTest::cleanup() { bench_.reset(); }

void DesignLookTest::captionsAtDesignSize_data() {
  QTest::addColumn<QString>("item");  // the menu item that opens the window
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("label");
  QTest::addColumn<double>("points");
  QTest::addColumn<QString>("text");  // what it shows; empty: as it is
  // An empty item means the main window, which the bench has already opened.
  const QString main;
  QTest::newRow("Sky Conditions:") << main << "Form1"
                                   << "lblSky1" << 9.75 << "";
  QTest::newRow("Temperature:") << main << "Form1"
                                << "lblTemp1" << 9.75 << "";
  QTest::newRow("Visibility:") << main << "Form1"
                               << "lblVisible1" << 9.75 << "";
  QTest::newRow("Wind Chill") << main << "Form1"
                              << "Label1" << 9.75 << "";
  QTest::newRow("Heat Index") << main << "Form1"
                              << "Label2" << 9.75 << "";
  QTest::newRow("Moonrise:") << main << "Form1"
                             << "lblMoonrise1" << 9.75 << "";
  // This label is empty until there is an observation, so a long value is put in to test its
  // width. The next row does the same.
  QTest::newRow("a long sky value")
      << main << "Form1"
      << "lblSky2" << 9.75 << "Thunderstorms and Rain";
  QTest::newRow("an observation line")
      << main << "Form1"
      << "lblConditions" << 9.75 << "Conditions at 11:50 PM CDT";
  QTest::newRow("location: Select state/province:") << "mnuLocation"
                                                    << "frmLocation"
                                                    << "lblState" << 9.75 << "";
  QTest::newRow("location: Then select a city near you:")
      << "mnuLocation"
      << "frmLocation"
      << "Label1" << 9.75 << "";
  QTest::newRow("location: the zip note") << "mnuLocation"
                                          << "frmLocation"
                                          << "Label4" << 9.75 << "";
  QTest::newRow("location: the contact note") << "mnuLocation"
                                              << "frmLocation"
                                              << "Label2" << 9.75 << "";
  QTest::newRow("location: US Zip:") << "mnuLocation"
                                     << "frmLocation"
                                     << "lblzipcode" << 12.0 << "";
  QTest::newRow("county: the note") << "mnuForecastText"
                                    << "frmForecastC"
                                    << "Label1" << 8.25 << "";
  QTest::newRow("about: Memory Available:") << "mnuAbout"
                                            << "About"
                                            << "Label2" << 8.25 << "";
  // The real figure differs from one machine to the next; a wide fixed one makes the result
  // repeatable.
  QTest::newRow("about: its figure")
      << "mnuAbout"
      << "About"
      << "lblPhysicalavail" << 8.25 << "9,999,999,999K";
  QTest::newRow("preferences: Wallpaper to update:") << "mnuPref"
                                                     << "frmPref"
                                                     << "Label3" << 8.25 << "";
  QTest::newRow("preferences: the start-up note") << "mnuPref"
                                                  << "frmPref"
                                                  << "Label4" << 8.25 << "";
}

void DesignLookTest::captionsAtDesignSize() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(QString, label);
  QFETCH(double, points);
  QFETCH(QString, text);
  if (!item.isEmpty()) {
    bench_->app->MainWindow()->findChild<QAction*>(item)->trigger();
  }
  // Looked up straight after the trigger, with no wait, so the item has to show its window before
  // it returns.
  QWidget* open = OpenWindow(window);
  QVERIFY(open != nullptr);
  auto* caption = open->findChild<QLabel*>(label);
  QVERIFY(caption != nullptr);
  if (!text.isEmpty()) caption->setText(text);

  const QFont font = caption->font();
  // QFontInfo tells the face that is really drawn. QFont itself would only repeat the one asked
  // for, even if it is not installed.
  const QString face = QFontInfo(font).family();
  QVERIFY2(face == QLatin1String("Liberation Sans") ||
               face == QLatin1String("MS Sans Serif"),
           qPrintable(face + " (is fonts-liberation2 installed?)"));
  QCOMPARE(font.pointSizeF(), points);
  // Both values mean normal width: one sets no stretch and the other sets 100 percent. Anything
  // else would be a narrowed face made to fit.
  QVERIFY(font.stretch() == QFont::AnyStretch ||
          font.stretch() == QFont::Unstretched);
  // All of it inside the label's place.
  const QRect needed = TextRect(*caption);
  // Checks position as well as size: text that is small enough but sticks out on one side fails
  // too.
  QVERIFY2(caption->contentsRect().contains(needed),
           qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4")
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(caption->contentsRect().width())
                          .arg(caption->contentsRect().height())));
}

// The drop-down menus and the tray menu are drawn as the bar is.
void DesignLookTest::menusInTheBarsFace() {
  // The bar's own font is checked first, since the menus are then only compared with it.
  Form1* form = bench_->app->MainWindow();
  const QFont bar = form->menuBar()->font();
  QCOMPARE(QFontInfo(bar).family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(bar.pointSizeF(), 8.0);
  QStringList menus;
  for (const QMenu* menu : form->findChildren<QMenu*>()) {
    // Ours, not the ones Qt makes for itself.
    if (!menu->objectName().startsWith(QLatin1String("mnu"))) continue;
    menus << menu->objectName();
    // Compares the whole font, so a difference in weight or style fails as well as one in face or
    // size.
    QVERIFY2(menu->font() == bar, qPrintable(menu->objectName()));
  }
  // Guards the loop above, which would pass without checking anything if no menu were found. One
  // name is the tray menu's, the other a drop-down menu's.
  QVERIFY(menus.contains(QStringLiteral("mnuBar")));
  QVERIFY(menus.contains(QStringLiteral("mnuOptions")));
}

void DesignLookTest::camListShowsWholeEntries() {
  bench_->app->MainWindow()->findChild<QAction*>("mnuWeatherCam")->trigger();
  QWidget* open = OpenWindow(QStringLiteral("Weather_Cam"));
  QVERIFY(open != nullptr);
  auto* list = open->findChild<QComboBox*>("cboCamList");
  // The list is opened for real because its width and the rectangles of its rows are settled only
  // when it is shown.
  list->showPopup();
  QAbstractItemView* view = list->view();
  QTRY_VERIFY(view->isVisible());
  for (int row = 0; row < list->count(); ++row) {
    const QModelIndex index = view->model()->index(row, 0);
    const int wanted =
        view->fontMetrics().horizontalAdvance(list->itemText(row));
    // Two widths are needed: a row may be wide enough for its text and still reach beyond the
    // visible part of the list, so the viewport is measured as well.
    QVERIFY2(view->visualRect(index).width() >= wanted,
             qPrintable(list->itemText(row)));
    QVERIFY(view->viewport()->width() >= wanted);
  }
  // Closed before the bench takes the window down.
  list->hidePopup();
}

void DesignLookTest::camWaitTextKeepsAMargin() {
  bench_->app->MainWindow()->findChild<QAction*>("mnuWeatherCam")->trigger();
  // The cast gives null both when no such window is open and when it is of another class, so one
  // check covers both.
  auto* cam = qobject_cast<zephlow::images::WeatherCamWindow*>(
      OpenWindow("Weather_Cam"));
  QVERIFY(cam != nullptr);
  cam->HideChooser();
  cam->ShowWaitLabel(0, 990, 1680);
  auto* wait = cam->findChild<QLabel*>("Label1");
  QVERIFY(wait->isVisible());
  // The text, in the window's coordinates, stays clear of both edges.
  const QRect text = TextRect(*wait).translated(wait->pos());
  // QRect::right() is the last column inside the rectangle. In a window 200 wide the text may
  // reach column 195 at most, which leaves 196 to 199 free; on the left, columns 0 to 3 stay free.
  const int margin = 4;
  QVERIFY2(text.left() >= margin && text.right() < cam->width() - margin,
           qPrintable(QStringLiteral("text from %1 to %2 in %3")
                          .arg(text.left())
                          .arg(text.right())
                          .arg(cam->width())));
  // Being clear of the window's edges is not enough: text larger than its own label would be cut
  // off there.
  QVERIFY(wait->contentsRect().contains(TextRect(*wait)));
}

// Like the other suites, it runs inside a QApplication made beforehand and returns 0 when nothing
// failed.
int RunDesignLookTests(int argc, char** argv) {
  DesignLookTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "design_look_test.moc"
