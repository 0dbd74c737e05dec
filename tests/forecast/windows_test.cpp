/*
 * Checks the forecast windows first on their own, for layout, colours, text decoding and resizing,
 * and then through ForecastFeature from a menu handler to the finished report. In the end-to-end
 * tests a Scratch supplies session, fakes and counted main-window actions, and its companion has
 * to be set up before the handler or button that starts the download. The handlers return with the
 * report complete, so results are read straight after the call. Closed windows are deleted later,
 * which is why FlushDeletes runs before a test asks whether the feature has let go of one.
 */
#include "windows_test.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "forecast/forecast_feature.h"
#include "forecast/frm_forecast.h"
#include "forecast/frm_forecast_c.h"
#include "forecast/frm_warnings.h"
#include "forecast/text_report_window.h"
#include "forecast_test_support.h"
#include "platform/file_ops.h"

namespace zephlow::forecast::testing {
namespace {

// Runs the deferred deletes of closed windows.
void FlushDeletes() {
  // Deferred deletes normally wait for an event loop to come round; the test body runs inside a
  // single call, so they are sent by hand here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks through the whole tree of children by object name and type. A wrong type gives null just
// as a wrong name does; the warning names the child, and callers check the pointer with QVERIFY
// before using it.
template <typename T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) qWarning("no child %s", name);
  return child;
}

// Reads the palette and not painted pixels, so it also works on windows that were never shown.
QColor Colour(const QWidget* widget, QPalette::ColorRole role) {
  return widget->palette().color(role);
}

// Serves the fixture page `name` of `state` as `local` and reports done at
// the first poll of the wait.
void ServeFixture(Scratch& scratch, const std::string& state,
                  const std::string& name, const std::string& local) {
  scratch.PlayCompanion(local, FixturePage(state, name), 1);
}

}  // namespace

// A skip in initTestCase skips the entire class, so on a screen of another density the tests
// without pixel figures do not run either.
void WindowsTest::initTestCase() {
  // The designs' pixel figures below are at 15 twips a pixel.
  if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96)
    QSKIP("layout figures are given at 96 DPI");
}

void WindowsTest::prompt_layout() {
  frmForecastC prompt("");
  QCOMPARE(prompt.objectName(), QString("frmForecastC"));
  QCOMPARE(prompt.windowTitle(), QString("Zephlow - County Forecast"));
  // 3705 / 15 = 247 and 2235 / 15 = 149.
  QCOMPARE(prompt.size(), QSize(247, 149));  // 3705 x 2235 twips
  QCOMPARE(Colour(&prompt, QPalette::Window), QColor(0, 0, 192));
  // Neither button may be offered on the prompt, whereas the report windows below keep the
  // minimise button.
  QVERIFY(!(prompt.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(prompt.windowFlags() & Qt::WindowMaximizeButtonHint));

  auto* label1 = Child<QLabel>(&prompt, "Label1");
  QVERIFY(label1);
  QCOMPARE(label1->text(),
           QString("If you enter a county name, I can take you directly to "
                   "the local forecast, otherwise, simply press the Continue "
                   "button to see the Zone forecast."));
  QCOMPARE(label1->geometry(), QRect(0, 0, 247, 46));
  // The whole note shows, none of it cut off below.
  QVERIFY(label1->heightForWidth(label1->width()) <= label1->height());
  QCOMPARE(Colour(label1, QPalette::Window), QColor(0, 0, 128));
  QCOMPARE(Colour(label1, QPalette::WindowText), QColor(192, 255, 255));
  QVERIFY(label1->alignment() & Qt::AlignHCenter);

  auto* label2 = Child<QLabel>(&prompt, "Label2");
  QVERIFY(label2);
  QCOMPARE(label2->text(), QString("County:"));
  QCOMPARE(label2->geometry(), QRect(6, 60, 61, 19));
  QCOMPARE(label2->font().pointSizeF(), 12.0);
  QCOMPARE(Colour(label2, QPalette::WindowText), QColor(0, 255, 255));

  auto* county = Child<QLineEdit>(&prompt, "txtCounty");
  QVERIFY(county);
  QCOMPARE(county->text(), QString());
  QCOMPARE(county->geometry(), QRect(69, 57, 163, 25));
  QVERIFY(!county->accessibleName().isEmpty());

  auto* button = Child<QPushButton>(&prompt, "cmdContinue");
  QVERIFY(button);
  QCOMPARE(button->text(), QString("&Continue"));
  QCOMPARE(button->geometry(), QRect(84, 108, 85, 25));
  // Qt::BitmapCursor is the shape Qt reports for a cursor made from a picture, so this tells a
  // custom pointer from a standard one but not which picture it shows.
  QCOMPARE(button->cursor().shape(), Qt::BitmapCursor);
}

// The background column is always compared; an invalid QColor in the last column means that the
// row makes no demand on the text box colour.
void WindowsTest::report_layouts_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("text_box");
  QTest::addColumn<QRect>("inside_area");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("text_background");

  QTest::newRow("forecast") << "frmForecast" << "Zephlow - Text Forecast"
                            << "txtForecast" << QRect(106, 100, 446, 312)
                            << QColor(0, 128, 128) << QColor();
  QTest::newRow("warnings")
      << "frmWarnings" << "Zephlow - NWS Warnings and Advisories"
      << "txtWarnings" << QRect(123, 96, 446, 312) << QColor(192, 0, 0)
      << QColor(255, 0, 0);
}

void WindowsTest::report_layouts() {
  QFETCH(QString, window);
  QFETCH(QString, caption);
  QFETCH(QString, text_box);
  QFETCH(QRect, inside_area);
  QFETCH(QColor, background);
  QFETCH(QColor, text_background);

  // Both windows are handled through their common base TextReportWindow, so one set of checks
  // serves them and the row only decides which is built.
  std::unique_ptr<TextReportWindow> form;
  if (window == "frmForecast") {
    form = std::make_unique<frmForecast>();
  } else {
    form = std::make_unique<frmWarnings>();
  }
  QCOMPARE(form->objectName(), window);
  QCOMPARE(form->windowTitle(), caption);
  // geometry() leaves out the window frame, so the 446 x 312 is the inside area that the column
  // name speaks of.
  QCOMPARE(form->geometry(), inside_area);
  QCOMPARE(Colour(form.get(), QPalette::Window), background);
  QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));

  // The box goes by a different object name in each window, hence the name from the row.
  auto* box = Child<QPlainTextEdit>(form.get(), text_box.toLatin1());
  QVERIFY(box);
  QCOMPARE(box->pos(), QPoint(0, 0));
  QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(!box->accessibleName().isEmpty());
  if (text_background.isValid())
    QCOMPARE(Colour(box, QPalette::Base), text_background);

  auto* close = Child<QPushButton>(form.get(), "cmdClose");
  QVERIFY(close);
  QCOMPARE(close->text(), QString("&Close"));
  QCOMPARE(close->geometry(), QRect(348, 282, 67, 25));
  // As the default button, Close also answers the Enter key.
  QVERIFY(close->isDefault());
  QCOMPARE(close->cursor().shape(), Qt::BitmapCursor);
}

// Each row sets a first text, appends a second and gives what the box shows. The literals break
// off before "F" because F is a hex digit: written in one piece, "\xB0F" would be read as a
// single, longer escape.
void WindowsTest::text_box_shows_page_bytes_data() {
  QTest::addColumn<QByteArray>("earlier");
  QTest::addColumn<QByteArray>("appended");
  QTest::addColumn<QString>("shown");

  QTest::newRow("CR LF is one line break")
      << QByteArray("HEAD\r\n") << QByteArray("A\r\nB\r\n")
      << "HEAD\nA\nB\n";
  QTest::newRow("UTF-8 degree sign")
      << QByteArray() << QByteArray("30\xC2\xB0" "F\r\n")
      << QString::fromUtf8("30\u00B0F\n");
  QTest::newRow("Latin-1 degree sign")
      << QByteArray() << QByteArray("30\xB0" "F\r\n")
      << QString::fromUtf8("30\u00B0F\n");
  // The heading is valid UTF-8 (C2 B0), the page is not (E9 followed by t). Decoding has to be
  // settled separately for each piece: reading both as Latin-1 would turn the heading's one degree
  // sign into two characters.
  QTest::newRow("Latin-1 page under a UTF-8 heading")
      << QByteArray("\xC2\xB0\r\n") << QByteArray("\xE9t\xE9\r\n")
      << QString::fromUtf8("\u00B0\n\u00E9t\u00E9\n");
}

void WindowsTest::text_box_shows_page_bytes() {
  QFETCH(QByteArray, earlier);
  QFETCH(QByteArray, appended);
  QFETCH(QString, shown);

  frmWarnings form;
  form.SetText(earlier.toStdString());
  form.AppendText(appended.toStdString());

  // toPlainText() gives line breaks as \n, so the CR LF of the input never appears in the expected
  // strings.
  QCOMPARE(form.TextBox()->toPlainText(), shown);
}

void WindowsTest::text_box_follows_the_window() {
  frmForecast form;
  form.show();
  // The sizes are taken only once the window is on screen, so that late layout from showing it
  // does not count as part of the resize.
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QSize box_before = form.TextBox()->size();
  const QPoint close_before = form.CloseButton()->pos();

  form.resize(form.size() + QSize(100, 60));
  // The resize event may arrive after resize() returns, so the comparison is retried while events
  // run. The box grows by the same 100 x 60 as the window, while the Close button stays put.
  QTRY_COMPARE(form.TextBox()->size(), box_before + QSize(100, 60));
  QCOMPARE(form.CloseButton()->pos(), close_before);

  // Shrunk below the rule's margins the box vanishes instead of failing.
  form.resize(QSize(20, 20));
  QTRY_COMPARE(form.TextBox()->size().height(), 0);
}

void WindowsTest::text_box_size_rule_data() {
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<QSize>("box");
  // 120 twips are 8 pixels, 1000 twips 66.7, drawn as 67.
  QTest::newRow("design size with a classic frame")
      << QSize(454, 338) << QSize(446, 271);
  // 800 - 8 = 792 and 600 - 67 = 533.
  QTest::newRow("larger") << QSize(800, 600) << QSize(792, 533);
  // 5 - 8 and 50 - 67 are both negative, and each is held at 0 so that no negative size reaches
  // the box.
  QTest::newRow("smaller than the margins") << QSize(5, 50) << QSize(0, 0);
}

void WindowsTest::text_box_size_rule() {
  QFETCH(QSize, outer);
  QFETCH(QSize, box);
  QCOMPARE(ReportTextBoxSize(outer), box);
}

// Follows one county from the prompt to the closed report, with the stored setting, the session
// and the main window's actions checked on the way.
void WindowsTest::county_forecast_end_to_end() {
  Scratch scratch;
  ServeFixture(scratch, "TX", "zone.html", "zone.dat");
  // Built after the scratch, and so destroyed before it: the feature works on the context that the
  // scratch owns.
  ForecastFeature feature(scratch.ctx);

  feature.OnTextVersion();
  QVERIFY(feature.CountyPrompt());
  QVERIFY(feature.CountyPrompt()->isVisible());
  feature.CountyPrompt()->CountyBox()->setText("Dallas");
  // The click runs the whole fetch, fake wait included, before it returns. The prompt is then only
  // marked for deletion, so it is flushed before the null check.
  QTest::mouseClick(feature.CountyPrompt()->ContinueButton(), Qt::LeftButton);
  FlushDeletes();

  QVERIFY(!feature.CountyPrompt());
  frmForecast* form = feature.ForecastWindow();
  QVERIFY(form);
  QVERIFY(form->isVisible());
  QCOMPARE(form->windowTitle(),
           QString("Zephlow - Text Forecast for Dallas county"));
  const QString shown = form->TextBox()->toPlainText();
  QVERIFY2(shown.startsWith("TARRANT-DALLAS-\n"), qPrintable(shown));
  QVERIFY2(shown.endsWith("HIGH 92.\n$$\n"), qPrintable(shown));
  // The fixture also serves other tests; for Dallas only the block headed TARRANT-DALLAS- may be
  // shown, up to its closing $$.
  QVERIFY(!shown.contains("HARRIS"));
  QCOMPARE(scratch.fakes().store.Get("Zephlow", "Locations", "County"),
           std::string("Dallas"));
  QCOMPARE(scratch.session.CountyName, std::string("Dallas"));
  // The main window went down once and must stay down while the report is open; only the close
  // further below brings it back.
  QCOMPARE(scratch.actions.minimises, 1);
  QCOMPARE(scratch.actions.restores, 0);

  QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
  FlushDeletes();
  QVERIFY(!feature.ForecastWindow());
  QCOMPARE(scratch.actions.restores, 1);
}

// With the county left empty, the page is shown whole and the caption names city and state instead
// of a county.
void WindowsTest::whole_forecast_end_to_end() {
  Scratch scratch;
  ServeFixture(scratch, "IL", "zone.html", "zone.dat");
  scratch.session.SelectedRegion = "IL";
  scratch.session.SelectedCity = "Chicago";
  ForecastFeature feature(scratch.ctx);

  feature.OnTextVersion();
  QTest::mouseClick(feature.CountyPrompt()->ContinueButton(), Qt::LeftButton);
  FlushDeletes();

  frmForecast* form = feature.ForecastWindow();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(),
           QString("Zephlow - Text Forecast for Chicago, IL"));
  const QString shown = form->TextBox()->toPlainText();
  QVERIFY2(shown.startsWith("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">\n"
                            "<PRE>\nFPUS53 KLOT 211530\n"),
           qPrintable(shown));
  // Each line as the page has it, commas kept.
  QVERIFY(shown.contains("\n.TODAY...MOSTLY SUNNY, HIGH 78. COOLER NEAR THE "
                         "LAKE, 64.\n"));
  // A further zone's heading shows that the text was not cut at the first block.
  QVERIFY(shown.contains("SANGAMON-"));
  QCOMPARE(scratch.fakes().store.Get("Zephlow", "Locations", "County"),
           std::string());

  // A second forecast while the window is open replaces the first.
  feature.OnTextVersion();
  QTest::mouseClick(feature.CountyPrompt()->ContinueButton(), Qt::LeftButton);
  FlushDeletes();
  // The pointer must be the same, so the open window is reused, and the equal text shows that the
  // second report was not added below the first.
  QCOMPARE(feature.ForecastWindow(), form);
  QCOMPARE(form->TextBox()->toPlainText(), shown);
}

void WindowsTest::prompt_offers_the_stored_county() {
  Scratch scratch;
  // The county has to be in the store before the handler runs, since the handler reads it there
  // and puts it into both the box and the session.
  scratch.fakes().store.Save("Zephlow", "Locations", "County", "Bexar");
  ForecastFeature feature(scratch.ctx);

  feature.OnTextVersion();

  QVERIFY(feature.CountyPrompt());
  QCOMPARE(feature.CountyPrompt()->CountyBox()->text(), QString("Bexar"));
  QCOMPARE(scratch.session.CountyName, std::string("Bexar"));
}

// With this region both handlers stop before any window or download: one message each makes two,
// and the launcher is never called.
void WindowsTest::menu_check_opens_nothing() {
  Scratch scratch;
  scratch.session.SelectedRegion = "Canada (O)";
  ForecastFeature feature(scratch.ctx);

  feature.OnTextVersion();
  feature.OnWarnings();

  QVERIFY(!feature.CountyPrompt());
  QVERIFY(!feature.WarningsWindow());
  QCOMPARE(scratch.fakes().messages.shown.size(), std::size_t{2});
  QVERIFY(scratch.fakes().launcher.calls.empty());
}

void WindowsTest::warnings_end_to_end() {
  Scratch scratch;
  ServeFixture(scratch, "TX", "allwarnings.html", "allwarnings.dat");
  ForecastFeature feature(scratch.ctx);

  feature.OnWarnings();
  frmWarnings* form = feature.WarningsWindow();
  QVERIFY(form);
  QVERIFY(form->isVisible());
  QCOMPARE(form->windowTitle(),
           QString("Zephlow - NWS Warnings and Advisories for TX"));
  // The blank before \n is part of the heading; it is the 68th character of the line.
  const QString heading = QString(24, ' ') +
                          "W A R N I N G S   and   A D V I S O R I E S \n";
  const QString shown = form->TextBox()->toPlainText();
  QVERIFY2(shown.startsWith(heading + "<BODY BGCOLOR="), qPrintable(shown));
  QVERIFY(shown.contains("\nFLOOD WATCH, UNTIL NOON WEDNESDAY.\n"));
  QVERIFY(shown.endsWith("$$\n</PRE>\n</BODY>\n</HTML>\n"
                         "--- End of Warnings --\n"));

  // A second request goes to the open window and ends with the same text, not with a second report
  // under the first.
  feature.OnWarnings();
  QCOMPARE(feature.WarningsWindow(), form);
  QCOMPARE(form->TextBox()->toPlainText(), shown);

  form->close();
  FlushDeletes();
  QVERIFY(!feature.WarningsWindow());
  QCOMPARE(scratch.actions.restores, 1);
}

// The close is tried from inside the fake sleep, the one moment at which the test has control
// while OnWarnings is still waiting.
void WindowsTest::closing_during_the_wait_is_refused() {
  Scratch scratch;
  ServeFixture(scratch, "NE", "allwarnings.html", "allwarnings.dat");
  scratch.session.SelectedRegion = "NE";
  ForecastFeature feature(scratch.ctx);
  // Starts as true so that the test fails if the sleep hook is never called, instead of passing
  // without having tried a close.
  bool closed_during_wait = true;
  // The companion's own hook is kept and called after the close attempt. Without that call the
  // download would never be reported as done.
  auto done = scratch.fakes().sleeper.on_sleep;
  scratch.fakes().sleeper.on_sleep = [&](int n) {
    closed_during_wait = feature.WarningsWindow()->close();
    done(n);
  };

  feature.OnWarnings();
  FlushDeletes();

  QVERIFY(!closed_during_wait);
  QVERIFY(feature.WarningsWindow());
  QCOMPARE(scratch.actions.restores, 0);
  // The refused close must leave the report intact: the window lives on and still receives its
  // text when the wait ends.
  QVERIFY(feature.WarningsWindow()->TextBox()->toPlainText().contains(
      "WIND ADVISORY"));
}

void WindowsTest::html_version_opens_the_home_page() {
  Scratch scratch;
  platform::WriteIniValue("Hosts", "ConditionsHomePage",
                          "http://127.0.0.1:8321/index.html", "Zephlow.ini");
  ForecastFeature feature(scratch.ctx);

  feature.OnHtmlVersion();

  // The address from the settings goes to the browser unchanged, and no download is started for
  // it.
  QCOMPARE(scratch.fakes().browser.opened,
           std::vector<std::string>{"http://127.0.0.1:8321/index.html"});
  QVERIFY(scratch.fakes().launcher.calls.empty());
}

}  // namespace zephlow::forecast::testing
