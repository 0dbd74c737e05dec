/*
 * Feeds small pages to ParseWarnings and FetchWarnings and compares the report text, line ends
 * included, with a heading, body and closing built here. The page is written to the scratch work
 * directory under the name held in the session's DownloadedFile, so both have to be set before
 * ParseWarnings runs. Expected bodies lack the page's first two lines and end their lines in CR
 * LF. A fake view collects text and caption, while the scratch's fakes record messages and the
 * cursor state.
 */
#include "warnings_test.h"

#include "forecast/report_texts.h"
#include "forecast/warnings_procedures.h"
#include "forecast_test_support.h"
#include "platform/file_ops.h"

namespace zephlow::forecast::testing {
namespace {

// 24 blanks, 15 characters, 9, 19 and one closing blank make the 68 that the size check expects;
// CR LF comes on top.
const QString kHeading =
    QString(24, ' ') + "W A R N I N G S" + "   and   " +
    "A D V I S O R I E S" + " " + "\r\n";
const QString kClosing = "--- End of Warnings --\r\n";

}  // namespace

void WarningsTest::heading_keeps_its_blanks() {
  const std::string heading = kWarningsHeading;
  QCOMPARE(heading.size(), std::size_t{68});
  QCOMPARE(QString::fromStdString(heading) + "\r\n", kHeading);
}

void WarningsTest::shows_the_page_data() {
  QTest::addColumn<QByteArray>("page");
  QTest::addColumn<QString>("body");

  QTest::newRow("a small page")
      << QByteArray("<HTML>\n<TITLE>TX</TITLE>\nFLOOD WATCH, UNTIL NOON\n"
                    "DALLAS-TARRANT-\n$$\n")
      << "FLOOD WATCH, UNTIL NOON\r\nDALLAS-TARRANT-\r\n$$\r\n";
  // The empty third line survives as a bare CR LF, and a line that already ends in CR LF gains no
  // second CR.
  QTest::newRow("markup and empty lines stay")
      << QByteArray("<HTML>\n<PRE>\n\n<B>HEAT ADVISORY</B>\r\n")
      << "\r\n<B>HEAT ADVISORY</B>\r\n";
  QTest::newRow("two lines only") << QByteArray("<HTML>\n<PRE>\n") << "";
  QTest::newRow("one line with a comma only")
      << QByteArray("<HTML>,<PRE>\n") << "";
  QTest::newRow("one item only") << QByteArray("<HTML>") << "";
  QTest::newRow("empty page") << QByteArray("") << "";
}

void WarningsTest::shows_the_page() {
  QFETCH(QByteArray, page);
  QFETCH(QString, body);

  Scratch scratch;
  scratch.session.DownloadedFile = "allwarnings.dat";
  WriteFile(scratch.WorkFile("allwarnings.dat"), page.toStdString());
  FakeReportView view;
  // The expected text begins with this heading just once, so ParseWarnings has to append to what
  // the view holds.
  view.text = kHeading.toStdString();

  ParseWarnings(scratch.ctx, view);

  QCOMPARE(QString::fromStdString(view.text), kHeading + body + kClosing);
  QCOMPARE(view.caption,
           std::string("Zephlow - NWS Warnings and Advisories for TX"));
  QVERIFY(scratch.fakes().messages.shown.empty());
  QVERIFY(!platform::FileExists(scratch.WorkFile("allwarnings.dat")));
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

void WarningsTest::no_state_gives_its_message() {
  Scratch scratch;
  scratch.session.SelectedRegion.clear();
  scratch.session.DownloadedFile = "allwarnings.dat";
  // The page is present and long enough, which leaves the cleared region as the reason for the
  // message.
  WriteFile(scratch.WorkFile("allwarnings.dat"), "A\nB\nC\n");
  FakeReportView view;

  ParseWarnings(scratch.ctx, view);

  QCOMPARE(scratch.fakes().messages.Texts(),
           std::vector<std::string>{"Sorry, no state selected..."});
  QCOMPARE(scratch.fakes().messages.shown.front().second,
           platform::MessageIcon::kInformation);
  QCOMPARE(view.text, std::string());
}

void WarningsTest::second_request_starts_over() {
  Scratch scratch;
  scratch.PlayCompanion("allwarnings.dat", "H1\nH2\nHEAT ADVISORY\n$$\n", 1);
  FakeReportView view;

  FetchWarnings(scratch.ctx, view);
  // Text added between the requests must be gone afterwards: the second fetch replaces the whole
  // box instead of appending to it.
  view.text += "TYPED BY HAND\r\n";
  FetchWarnings(scratch.ctx, view);

  QCOMPARE(QString::fromStdString(view.text),
           kHeading + "HEAT ADVISORY\r\n$$\r\n" + kClosing);
}

}  // namespace zephlow::forecast::testing
