/*
 * Checks where a secondary window is placed relative to the main window. The table-driven half
 * passes plain rectangles to platform::PlaceOver and needs no shown window; the other tests show
 * real widgets and compare frame positions and transient parents. They share the main window
 * registered with SetMainWindow, which must be registered before PlaceOverMainWindow is called on
 * a second window, and that call comes before the second window is shown.
 */
#include "window_placement_test.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "platform/qt_ports.h"
#include "platform/window_placement.h"

namespace zephlow::platform {
namespace {

using Places = QList<QPoint>;

}  // namespace

// Runs after each test and each data row. The registered main window is a local of the test and is
// gone by now, so its pointer must not reach the next test.
void WindowPlacementTest::cleanup() { SetMainWindow(nullptr); }

void WindowPlacementTest::PlaceOver_data() {
  QTest::addColumn<QRect>("owner");
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<Places>("taken");
  QTest::addColumn<QPoint>("place");
  const QRect screen(0, 0, 1024, 768);
  // A 330 x 360 main window centred on the screen stands at 347, 204.
  const QRect centred(347, 204, 330, 360);
  // Centring takes half the difference in size on each axis: 347 + (330 - 200) / 2 = 412 and 204 +
  // (360 - 100) / 2 = 334.
  QTest::newRow("smaller: centred over it")
      << centred << QSize(200, 100) << screen << Places{} << QPoint(412, 334);
  // A wider frame gives a negative half: 347 + (330 - 446) / 2 = 289.
  QTest::newRow("larger: centred over it")
      << centred << QSize(446, 312) << screen << Places{} << QPoint(289, 228);
  QTest::newRow("its place taken: a step down and right")
      << centred << QSize(446, 312) << screen << Places{QPoint(289, 228)}
      << QPoint(309, 248);
  // The taken places are listed out of order on purpose: 289 steps to 309, which is taken as well,
  // so the search must look through the whole list again after each step.
  QTest::newRow("two steps")
      << centred << QSize(446, 312) << screen
      << Places{QPoint(309, 248), QPoint(289, 228)} << QPoint(329, 268);
  QTest::newRow("another window elsewhere changes nothing")
      << centred << QSize(200, 100) << screen << Places{QPoint(0, 0)}
      << QPoint(412, 334);
  // Centring gives x = 0 - 58 = -58, which is pulled back to 0; y = 324 already fits.
  QTest::newRow("main window at the left edge: kept on the screen")
      << QRect(0, 300, 330, 360) << QSize(446, 312) << screen << Places{}
      << QPoint(0, 324);
  // Centring gives 842, 724; the last place that fits is 1024 - 446 = 578 and 768 - 312 = 456.
  QTest::newRow("main window off the bottom right: kept on the screen")
      << QRect(900, 700, 330, 360) << QSize(446, 312) << screen << Places{}
      << QPoint(578, 456);
  QTest::newRow("below a top panel")
      << QRect(347, 0, 330, 100) << QSize(200, 300) << QRect(0, 28, 1024, 740)
      << Places{} << QPoint(412, 28);
  QTest::newRow("on a second screen")
      << QRect(1371, 204, 330, 360) << QSize(200, 100)
      << QRect(1024, 0, 1024, 768) << Places{} << QPoint(1436, 334);
  // Centring gives y = 204 - 270 = -66, and fitting the bottom edge would give 768 - 900 = -132.
  // The top edge wins, so y is 0.
  QTest::newRow("taller than the screen: its top stays on it")
      << centred << QSize(400, 900) << screen << Places{} << QPoint(312, 0);
}

void WindowPlacementTest::PlaceOver() {
  QFETCH(QRect, owner);
  QFETCH(QSize, frame);
  QFETCH(QRect, area);
  QFETCH(Places, taken);
  QFETCH(QPoint, place);
  QCOMPARE(platform::PlaceOver(owner, frame, area, taken, 20), place);
}

void WindowPlacementTest::WindowOpensOverTheMainWindow() {
  QWidget main_window;
  main_window.resize(330, 360);
  main_window.move(100, 80);
  main_window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main_window));
  SetMainWindow(&main_window);

  QWidget first;
  first.resize(200, 100);
  PlaceOverMainWindow(&first);
  first.show();
  // Frame centres are compared, not client areas, so the title bar and borders count on both
  // sides.
  QCOMPARE(first.frameGeometry().center(),
           main_window.frameGeometry().center());
  QVERIFY(first.windowHandle() != nullptr);
  QCOMPARE(first.windowHandle()->transientParent(),
           main_window.windowHandle());

  // A second of the same size opens a step aside, not on top of it.
  QWidget second;
  second.resize(200, 100);
  PlaceOverMainWindow(&second);
  second.show();
  const QPoint step = second.pos() - first.pos();
  // Only a diagonal step to the lower right is required; its length is left open here.
  QVERIFY2(step.x() > 0 && step.x() == step.y(),
           qPrintable(QStringLiteral("%1, %2").arg(step.x()).arg(step.y())));
}

void WindowPlacementTest::HiddenMainWindowKeepsNoTransients() {
  QWidget main_window;
  main_window.resize(330, 360);
  main_window.move(100, 80);
  main_window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main_window));
  // Shown first and hidden afterwards, so that it has a real frame position to be centred on.
  main_window.hide();  // in the tray
  SetMainWindow(&main_window);
  QWidget window;
  window.resize(200, 100);
  PlaceOverMainWindow(&window);
  window.show();
  // Where the main window stood, but not held to a window that is not shown.
  QCOMPARE(window.frameGeometry().center(),
           main_window.frameGeometry().center());
  QCOMPARE(window.windowHandle()->transientParent(), nullptr);
}

void WindowPlacementTest::NoMainWindowKeepsTheWindowsOwnPlace() {
  QWidget window;
  // setGeometry and geometry both leave the frame out, so the two positions compare directly.
  window.setGeometry(157, 96, 200, 100);
  PlaceOverMainWindow(&window);
  window.show();
  QCOMPARE(window.geometry().topLeft(), QPoint(157, 96));
  QCOMPARE(window.windowHandle()->transientParent(), nullptr);
}

void WindowPlacementTest::MessageBoxIsTransientForTheMainWindow() {
  QWidget main_window;
  main_window.resize(330, 360);
  main_window.move(100, 80);
  main_window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main_window));
  SetMainWindow(&main_window);
  QWindow* parent = nullptr;
  QPoint centre;
  // Queued before Show, which blocks in the box's own event loop. The timer fires inside that
  // loop, notes the position and accepts the box so that Show can return. If no box is active,
  // parent stays null and the comparison below fails.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    parent = box->windowHandle()->transientParent();
    centre = box->frameGeometry().center();
    box->accept();
  });
  QtMessageBoxes boxes;
  boxes.Show("Please select your location for weather conditions.",
             MessageIcon::kInformation);
  QCOMPARE(parent, main_window.windowHandle());
  // Over the main window, give or take the rounding of its halves.
  QVERIFY((centre - main_window.frameGeometry().center()).manhattanLength() <=
          2);
}

}  // namespace zephlow::platform
