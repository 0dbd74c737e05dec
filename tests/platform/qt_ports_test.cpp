/*
 * Exercises the Qt-backed ports against real files, child processes, modal boxes, the application
 * cursor and the icon registry. QTest calls init() and cleanup() around every data row, so each
 * row works in a temporary folder of its own. Tests of calls that block queue a single-shot timer
 * first, because only an event loop running inside the call can look at the state while it lasts.
 * The override cursor and IconRegistry::Instance() are shared by the whole process, so the cursor
 * tests finish with no override left behind.
 */
#include "qt_ports_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include "lock_holder.h"
#include "platform/display_text.h"
#include "platform/icon_registry.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "platform/wait_guard.h"
#include "test_files.h"

namespace zephlow::platform {

using testing::Encoded;
using testing::kGif;
using testing::ReadBytes;
using testing::WriteBytes;

// When the folder cannot be created, the failed QVERIFY makes QTest skip the test body, so dir_ is
// usable in all tests.
void QtPortsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void QtPortsTest::cleanup() { dir_.reset(); }

// Name and content disagree in several rows, so a loader that trusted the extension would fail:
// cam.jpg holds GIF bytes and must load as 1x1, while MDR.GIF holds JPEG bytes and must load as
// 4x3.
void QtPortsTest::PictureLoaderGoesByContent_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("loads");
  QTest::addColumn<QSize>("size");
  QTest::newRow("gif named .gif") << "sat_ir_us.gif" << kGif << true
                                  << QSize(1, 1);
  QTest::newRow("gif named .jpg") << "cam.jpg" << kGif << true << QSize(1, 1);
  QTest::newRow("jpeg without extension")
      << "calgary" << Encoded("JPG") << true << QSize(4, 3);
  QTest::newRow("jpeg named .GIF") << "MDR.GIF" << Encoded("JPG") << true
                                   << QSize(4, 3);
  QTest::newRow("empty file") << "MDRTOPO.GIF" << QByteArray() << false
                              << QSize();
  QTest::newRow("error page instead of a picture")
      << "chan6.gif" << QByteArray("<html><body>404</body></html>") << false
      << QSize();
  // The empty name is a marker: the test then uses absent.gif and writes nothing, so the path
  // leads to no file.
  QTest::newRow("missing file") << "" << QByteArray() << false << QSize();
}

void QtPortsTest::PictureLoaderGoesByContent() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(bool, loads);
  QFETCH(QSize, size);
  const std::string path =
      dir_->filePath(name.isEmpty() ? "absent.gif" : name).toStdString();
  if (!name.isEmpty()) QVERIFY(WriteBytes(path, bytes));
  QtPictureLoader loader;
  QImage picture;
  QCOMPARE(loader.Load(path, &picture), loads);
  // A failed load must leave the picture null, not half filled.
  QCOMPARE(picture.isNull(), !loads);
  if (loads) QCOMPARE(picture.size(), size);
}

void QtPortsTest::LauncherPassesArgumentsAsTheyAre() {
  // A hostile file name must reach the program as one argument, unread by
  // any shell.
  const QString out = dir_->filePath("args.txt");
  const QString marker = dir_->filePath("pwned");
  const std::string tricky = "a b; touch " + marker.toStdString() + " $(id)";
  QtLauncher launcher;
  QVERIFY(launcher.Start(PROFILE_WRITER_HELPER,
                         {"args", out.toStdString(), tricky, "urlg.dat"},
                         dir_->path().toStdString()));
  // Start() does not wait for the program to finish, so the file is polled. The helper writes its
  // arguments in order, which makes the urlg.dat line the sign that the output is complete.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && ReadBytes(out.toStdString())
                                                     .endsWith("urlg.dat\n"),
                           10000);
  QCOMPARE(ReadBytes(out.toStdString()),
           QByteArray::fromStdString(tricky + "\nurlg.dat\n"));
  // A shell would have split the argument at the semicolon and run touch, creating this file.
  QVERIFY(!QFile::exists(marker));
}

void QtPortsTest::LauncherReportsFailure() {
  QtLauncher launcher;
  // The folder is new and empty, so the program path names nothing and Start() must return false.
  QVERIFY(!launcher.Start(dir_->filePath("ZFETCH1.scr").toStdString(), {},
                          dir_->path().toStdString()));
}

void QtPortsTest::MessageBoxShowsPlainText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("warning");
  QTest::newRow("information, double blanks kept")
      << "Error getting data.  Please try again in a few minutes." << false;
  QTest::newRow("warning with markup shown as written")
      << "<b>Sorry, '<i>Cook</i>' county wasn't found.</b>" << true;
}

void QtPortsTest::MessageBoxShowsPlainText() {
  QFETCH(QString, text);
  QFETCH(bool, warning);
  QString title;
  QString shown;
  // The format and icon start at values no row expects, so the comparisons below fail if the
  // lambda never reads a box.
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Queued before Show() because Show() blocks; the timer fires in the box's own event loop.
  // Capturing locals by reference works since Show() returns before they go out of scope.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    shown = box->text();
    format = box->textFormat();
    icon = box->icon();
    buttons = box->standardButtons();
    // Closing the box is what lets Show() return, so everything must be read from it before this.
    box->accept();
  });
  QtMessageBoxes boxes;
  boxes.Show(text.toStdString(),
             warning ? MessageIcon::kWarning : MessageIcon::kInformation);
  QCOMPARE(title, QString("Zephlow"));
  QCOMPARE(shown, text);
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(icon, warning ? QMessageBox::Warning : QMessageBox::Information);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtPortsTest::MessageBoxShowsArrowWhileBusy() {
  // The limit message of a wait comes while the hourglass is on; the box
  // itself waits for a click and must not look busy.
  QtCursor cursor;
  cursor.SetHourglass();
  bool box_seen = false;
  // Starts as the wrong answer, so the later check passes only if the lambda has stored another
  // shape.
  Qt::CursorShape over_box = Qt::WaitCursor;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    box_seen = true;
    const QCursor* now = QGuiApplication::overrideCursor();
    // No override at all counts as an arrow, so the port may either lift the hourglass or put an
    // arrow over it.
    over_box = now ? now->shape() : Qt::ArrowCursor;
    box->accept();
  });
  QtMessageBoxes boxes;
  boxes.Show("Error getting data.  Please try again in a few minutes.",
             MessageIcon::kInformation);
  QVERIFY(box_seen);
  QCOMPARE(over_box, Qt::ArrowCursor);
  // The wait goes on under the hourglass until its caller resets it.
  QVERIFY(QGuiApplication::overrideCursor());
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  cursor.SetDefault();
  QVERIFY(!QGuiApplication::overrideCursor());
}

// Qt keeps override cursors on a stack, where two pushes need two restores. The port must hide
// that: two SetHourglass() calls are undone by one SetDefault(), and a further SetDefault()
// changes nothing.
void QtPortsTest::CursorIsASettingNotAStack() {
  QVERIFY(!QGuiApplication::overrideCursor());
  {
    QtCursor cursor;
    cursor.SetHourglass();
    cursor.SetHourglass();
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor.SetDefault();
    QVERIFY(!QGuiApplication::overrideCursor());
    cursor.SetDefault();
    QVERIFY(!QGuiApplication::overrideCursor());
    // Left on deliberately, so that the destructor at the closing brace has an hourglass to
    // remove.
    cursor.SetHourglass();
  }
  // A cursor port that goes away gives the pointer back.
  QVERIFY(!QGuiApplication::overrideCursor());
}

void QtPortsTest::SleeperRunsTimersAndKeepsTheDeadline() {
  bool fired = false;
  // Due at 10 ms, well inside the 80 ms sleep, so it fires in time only if Sleep() processes
  // events.
  QTimer::singleShot(10, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  QtSleeper sleeper;
  sleeper.Sleep(80);
  QVERIFY(clock.elapsed() >= 80);
  QVERIFY(fired);
}

void QtPortsTest::LockWaitKeepsWindowsDrawnAndEnds() {
  // Another process holds the settings-file lock. The write waits with the
  // event loop running (a timer fires meanwhile, with the program's
  // handlers told to stand back), then fails at the bound.
  const std::string file = dir_->filePath("Zephlow.ini").toStdString();
  // Written before the lock is taken, so the file holds N and the last check can tell whether the
  // failed write changed it.
  QVERIFY(WriteIniValue("Setting", "Download", "N", file) != 0);
  // The bound of 400 ms is far below the 3000 ms hold, so the write has to give up while the lock
  // is still held.
  const QtLockWait lock_wait(std::chrono::milliseconds(400));
  testing::LockHolder holder;
  QVERIFY(holder.Start(file, 3000));

  bool writing = false;
  bool fired_while_writing = false;
  bool guarded = false;
  // At 50 ms the write is still waiting. The writing flag tells a timer that fired during the wait
  // from one that fired only afterwards.
  QTimer::singleShot(50, [&] {
    fired_while_writing = writing;
    guarded = WaitGuard::Active();
  });
  QElapsedTimer clock;
  clock.start();
  writing = true;
  const int written = WriteIniValue("Setting", "Download", "Y", file);
  writing = false;
  const qint64 waited = clock.elapsed();
  // WriteIniValue() returns zero on failure.
  QCOMPARE(written, 0);
  // The lower limit leaves 10 ms of slack under the bound; the upper one stays below the 3000 ms
  // hold, so the wait ended by its bound and not by the lock's release.
  QVERIFY2(waited >= 390 && waited < 2000, qPrintable(QString::number(waited)));
  QVERIFY(fired_while_writing);
  QVERIFY(guarded);
  QVERIFY(!WaitGuard::Active());
  // Also relies on key lookup ignoring case: the key was written as Download and is read as
  // download.
  QCOMPARE(ReadIniValue("Setting", "download", file), std::string("N"));
}

// The reason travels through the table as an int and is cast back in the test. Code 0 means that
// the activation is not passed on.
void QtPortsTest::TrayActivationCodes_data() {
  QTest::addColumn<int>("reason");
  QTest::addColumn<int>("code");
  QTest::newRow("click is left button down")
      << int(QSystemTrayIcon::Trigger) << 513;
  QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 515;
  QTest::newRow("context is right button up")
      << int(QSystemTrayIcon::Context) << 517;
  QTest::newRow("middle click is not passed on")
      << int(QSystemTrayIcon::MiddleClick) << 0;
}

void QtPortsTest::TrayActivationCodes() {
  QFETCH(int, reason);
  QFETCH(int, code);
  QCOMPARE(MouseCodeFor(static_cast<QSystemTrayIcon::ActivationReason>(reason)),
           code);
}

void QtPortsTest::NotifyAreaModifyNeedsAdd() {
  QtNotifyArea area;
  TrayIconData record;
  QPixmap sky(16, 16);
  sky.fill(Qt::blue);
  record.hIcon = IconRegistry::Instance().Register(QIcon(sky));
  SetTipText(record, "Zephlow");
  // Before NIM_ADD there is no icon to act on, so modify and delete must both report failure.
  QVERIFY(!area.Shell_NotifyIconA(NIM_MODIFY, record));
  QVERIFY(!area.Shell_NotifyIconA(NIM_DELETE, record));
  area.Shell_NotifyIconA(NIM_ADD, record);
  QVERIFY(area.Shell_NotifyIconA(NIM_MODIFY, record));
  QVERIFY(area.Shell_NotifyIconA(NIM_DELETE, record));
  // NIM_DELETE returns the area to its first state, where a modify is refused again.
  QVERIFY(!area.Shell_NotifyIconA(NIM_MODIFY, record));
}

void QtPortsTest::NotifyAreaTipIsTheTipAsWritten() {
  // Handed on as it stands: a StatusNotifierItem host shows it as its
  // title, and the XEmbed tip is drawn from it character for character.
  QtNotifyArea area;
  TrayIconData record;
  // The double blank, the doubled ampersand, the tags and the trailing blank would each show up as
  // a difference if the tip were trimmed, escaped or stripped.
  SetTipText(record, "72 F  && <b>Rain</b> & Fog ");
  area.Shell_NotifyIconA(NIM_ADD, record);
  QCOMPARE(area.TrayIcon()->toolTip(),
           QStringLiteral("72 F  && <b>Rain</b> & Fog "));
  area.Shell_NotifyIconA(NIM_DELETE, record);
}

void QtPortsTest::ExactRichTextShowsItsCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("markup") << "72 F  && <b>Rain</b> & Fog ";
  QTest::newRow("blanks at both ends and in a run") << "  72 F     Rain  ";
  QTest::newRow("an entity written out") << "a &lt; b &amp; c";
  QTest::newRow("a document type") << "<!DOCTYPE html>";
  QTest::newRow("quotes") << "\"Fog\" 'Mist'";
  QTest::newRow("plain") << "Zephlow";
  QTest::newRow("a lone CR") << "72 F\rRain";
  QTest::newRow("a CR at the end") << "72 F\r";
  QTest::newRow("a final line break") << "72 F\n";
  QTest::newRow("a line break alone") << "\n";
  QTest::newRow("CR LF between lines") << "72 F\r\nRain";
  QTest::newRow("an empty line between") << "72 F\n\nRain";
  QTest::newRow("markup across lines") << "<b>72 F</b>\n  <i>Rain</i> ";
}

void QtPortsTest::ExactRichTextShowsItsCharacters() {
  QFETCH(QString, text);
  const QString rich = ExactRichText(text);
  // A tool tip takes it for rich text, whatever the text holds...
  QVERIFY(Qt::mightBeRichText(rich));
  // Every character comes back, a lone CR as the blank a plain label
  // draws for it and CR LF as one line end.
  QTextDocument document;
  document.setHtml(rich);
  QString expected = text;
  // CR LF has to be replaced before the lone CR. In the other order "72 F\r\nRain" would become
  // "72 F \nRain", with a blank that is not expected.
  expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  expected.replace(u'\r', u' ');
  QCOMPARE(document.toPlainText(), expected);
  // ...and draws exactly what a plain-text label draws.
  QLabel plain;
  plain.setTextFormat(Qt::PlainText);
  plain.setText(text);
  QLabel shown;
  shown.setTextFormat(Qt::AutoText);
  shown.setText(rich);
  // Both labels shrink or grow to their contents, so equal sizes mean equal layout and the two
  // grabs can be compared pixel by pixel.
  plain.adjustSize();
  shown.adjustSize();
  QCOMPARE(shown.size(), plain.size());
  QCOMPARE(shown.grab().toImage(), plain.grab().toImage());
}

void QtPortsTest::PanelIconIsDrawnAtThePanelSizes() {
  QPixmap design(31, 31);
  design.fill(Qt::blue);
  // Records each size the drawing callback is asked for, in order, which shows both when it runs
  // and how often.
  QList<int> asked;
  const IconHandle drawn =
      IconRegistry::Instance().Register(QIcon(design), [&asked](int size) {
        asked.push_back(size);
        // Red against the blue design picture shows which of the two a pixmap came from.
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
      });
  // The design picture is left as it was.
  QCOMPARE(IconRegistry::Instance().Icon(drawn).availableSizes(),
           QList<QSize>{QSize(31, 31)});
  // Registering an icon and fetching it with Icon() must not run the drawing; only PanelIcon()
  // does.
  QVERIFY(asked.isEmpty());
  QList<int> sizes;
  for (const QSize& size :
       IconRegistry::Instance().PanelIcon(drawn).availableSizes()) {
    QCOMPARE(size.width(), size.height());
    sizes.push_back(size.width());
  }
  QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64}));
  // Drawn once, on first use.
  IconRegistry::Instance().PanelIcon(drawn);
  // The second PanelIcon() call must reuse the drawn pictures; drawing again would leave twelve
  // entries here instead of six.
  QCOMPARE(asked, sizes);
  // A red pixel at 22x22 proves that the drawn picture is used, not the blue design scaled down.
  QCOMPARE(IconRegistry::Instance()
               .PanelIcon(drawn)
               .pixmap(QSize(22, 22))
               .toImage()
               .pixelColor(10, 10),
           QColor(Qt::red));
  // Without a drawing the panel gets the design picture.
  const IconHandle plain = IconRegistry::Instance().Register(QIcon(design));
  QCOMPARE(IconRegistry::Instance().PanelIcon(plain).availableSizes(),
           QList<QSize>{QSize(31, 31)});
}

// The figures depend on the machine, so only their relation is checked: both above zero, and
// available no larger than total.
void QtPortsTest::MemoryFiguresAreSane() {
  QtMemoryStatus memory;
  const MemoryFigures figures = memory.Query();
  QVERIFY(figures.total_physical_bytes > 0);
  QVERIFY(figures.available_physical_bytes > 0);
  QVERIFY(figures.available_physical_bytes <= figures.total_physical_bytes);
}

}  // namespace zephlow::platform
