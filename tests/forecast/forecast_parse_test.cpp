/*
 * Runs ParseForecast over a small three-section page and checks all that it leaves behind: window
 * text, caption, messages, the downloaded file and the cursor. Scratch supplies the session, work
 * directory and fakes; the session fields and the file have to be in place before the call,
 * because the parser takes its input from them. A last pair of slots checks which county name
 * CountyForPrompt offers from the session and the user store.
 */
#include "forecast_parse_test.h"

#include "forecast/forecast_procedures.h"
#include "forecast_test_support.h"
#include "platform/file_ops.h"

namespace zephlow::forecast::testing {
namespace {

// Items 1 and 2 are the page head; "HEAD" and "KFWD" appear only there.
constexpr char kPage[] =
    "<HTML>HEAD KFWD\n"
    "<PRE>\n"
    "TXZ103-\n"
    "DENTON-\n"
    ".TODAY...SUNNY, HIGH 93.\n"
    "$$\n"
    "TXZ119-\n"
    "DALLAS-ROCKWALL-\n"
    ".TODAY...CLOUDY, HIGH 75.\n"
    "$$ \n"
    "TXZ120-\n"
    "COLLIN-\n"
    "$$\n";

// Each line as it stands, commas kept; "$$ " ends a section as "$$" does.
const QString kWhole =
    "TXZ103-\r\nDENTON-\r\n.TODAY...SUNNY, HIGH 93.\r\n$$\r\n"
    "TXZ119-\r\nDALLAS-ROCKWALL-\r\n.TODAY...CLOUDY, HIGH 75.\r\n$$ \r\n"
    "TXZ120-\r\nCOLLIN-\r\n$$\r\n";
// A county's text starts at the line that holds its name, so the zone line "TXZ119-" just above is
// left out. It runs through the section's own end line, whose trailing blank is kept.
const QString kDallas =
    "DALLAS-ROCKWALL-\r\n.TODAY...CLOUDY, HIGH 75.\r\n$$ \r\n";

}  // namespace

void ForecastParseTest::shows_the_page_data() {
  QTest::addColumn<QString>("county");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("earlier_text");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("messages");

  const QString not_found =
      "Sorry, '%1' county wasn't found.  I'll show you the state zone "
      "forecast...";
  // Without a county the caption names the city and state, and the first two items are dropped
  // from the text.
  QTest::newRow("no county: every item from the third")
      << "" << "Dallas" << "" << kWhole
      << "Zephlow - Text Forecast for Dallas, TX" << QStringList{};
  QTest::newRow("county in capitals")
      << "DALLAS" << "Dallas" << "" << kDallas
      << "Zephlow - Text Forecast for DALLAS county" << QStringList{};
  QTest::newRow("county in small letters")
      << "dallas" << "Dallas" << "" << kDallas
      << "Zephlow - Text Forecast for dallas county" << QStringList{};
  QTest::newRow("county inside an item")
      << "Rockwall" << "Dallas" << "" << kDallas
      << "Zephlow - Text Forecast for Rockwall county" << QStringList{};
  // The third item is already searched: "txz103" matches "TXZ103-", so this time the zone line is
  // part of the text.
  QTest::newRow("county in the first shown item")
      << "txz103" << "Dallas" << ""
      << "TXZ103-\r\nDENTON-\r\n.TODAY...SUNNY, HIGH 93.\r\n$$\r\n"
      << "Zephlow - Text Forecast for txz103 county" << QStringList{};
  // A line with a comma is one item, so a match behind the comma still shows the line from its
  // start.
  QTest::newRow("county after a comma of its line")
      << "High 93" << "Dallas" << ""
      << ".TODAY...SUNNY, HIGH 93.\r\n$$\r\n"
      << "Zephlow - Text Forecast for High 93 county" << QStringList{};
  QTest::newRow("county in the last section")
      << "Collin" << "Dallas" << "" << "COLLIN-\r\n$$\r\n"
      << "Zephlow - Text Forecast for Collin county" << QStringList{};
  // The caption stays at the one set for the search, since no county caption follows when the name
  // isn't found.
  QTest::newRow("county absent: message and the whole forecast")
      << "Nowhere" << "Dallas" << "" << kWhole
      << "Zephlow - parsing - looking for Nowhere county..."
      << QStringList{not_found.arg("Nowhere")};
  // "KFWD" does stand in the first item, so this row fails if the search ever begins before the
  // third.
  QTest::newRow("county only in the first two items is not found")
      << "Kfwd" << "Dallas" << "" << kWhole
      << "Zephlow - parsing - looking for Kfwd county..."
      << QStringList{not_found.arg("Kfwd")};
  // "D" would match "DENTON-" if it were searched for. A name shorter than two characters counts
  // as no county, so no message appears either.
  QTest::newRow("one-character county filters nothing")
      << "D" << "Dallas" << "" << kWhole
      << "Zephlow - Text Forecast for Dallas, TX" << QStringList{};
  // The letter takes two bytes in UTF-8. A length counted in bytes would treat it as a county name
  // and bring up the not-found message.
  QTest::newRow("one accented letter is one character")
      << QString::fromUtf8("\xC3\x89") << "Dallas" << "" << kWhole
      << "Zephlow - Text Forecast for Dallas, TX" << QStringList{};
  // New text goes after what the window already holds; nothing is cleared first.
  QTest::newRow("appended under an earlier forecast")
      << "Dallas" << "Dallas" << "EARLIER\r\n" << "EARLIER\r\n" + kDallas
      << "Zephlow - Text Forecast for Dallas county" << QStringList{};
  QTest::newRow("city with underscores in the caption")
      << "" << "San_Antonio" << "" << kWhole
      << "Zephlow - Text Forecast for San_Antonio, TX" << QStringList{};
}

void ForecastParseTest::shows_the_page() {
  QFETCH(QString, county);
  QFETCH(QString, city);
  QFETCH(QString, earlier_text);
  QFETCH(QString, text);
  QFETCH(QString, caption);
  QFETCH(QStringList, messages);

  Scratch scratch;
  scratch.session.SelectedCity = city.toStdString();
  scratch.session.CountyName = county.toStdString();
  scratch.session.DownloadedFile = "zone.dat";
  WriteFile(scratch.WorkFile("zone.dat"), kPage);
  FakeReportView view;
  view.text = earlier_text.toStdString();

  ParseForecast(scratch.ctx, view);

  QCOMPARE(QString::fromStdString(view.text), text);
  QCOMPARE(QString::fromStdString(view.caption), caption);
  QStringList shown;
  // The loop checks the icon of each message and gathers the texts, so that one comparison below
  // covers their number, order and wording. An empty list there means no message was shown.
  for (const auto& [message, icon] : scratch.fakes().messages.shown) {
    shown << QString::fromStdString(message);
    QCOMPARE(icon, platform::MessageIcon::kInformation);
  }
  QCOMPARE(shown, messages);
  // This holds for every row: the download is deleted even when the county wasn't found.
  QVERIFY(!platform::FileExists(scratch.WorkFile("zone.dat")));
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

// No file is written to the work directory here. The caption changes before the read is tried,
// while the earlier text stays, no message appears and the hourglass is gone at the end.
void ForecastParseTest::missing_file_leaves_the_window() {
  Scratch scratch;
  scratch.session.CountyName = "Dallas";
  scratch.session.DownloadedFile = "zone.dat";
  FakeReportView view;
  view.text = "EARLIER\r\n";

  ParseForecast(scratch.ctx, view);

  QCOMPARE(view.text, std::string("EARLIER\r\n"));
  QCOMPARE(view.caption, std::string("Zephlow - parsing data..."));
  QVERIFY(scratch.fakes().messages.shown.empty());
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

// The session's name comes first if it has at least two characters, then the stored one under the
// same condition, and otherwise the prompt gets an empty string. With "H" in memory and "Travis"
// stored, "Travis" is offered.
void ForecastParseTest::county_comes_back_to_the_prompt_data() {
  QTest::addColumn<QString>("in_memory");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("offered");

  QTest::newRow("the county of this run") << "Harris" << "Travis" << "Harris";
  QTest::newRow("the county of an earlier run") << "" << "Travis" << "Travis";
  QTest::newRow("a one-letter county is not offered") << "" << "T" << "";
  QTest::newRow("one letter in memory, the stored one offered")
      << "H" << "Travis" << "Travis";
  QTest::newRow("nothing stored") << "" << "" << "";
}

void ForecastParseTest::county_comes_back_to_the_prompt() {
  QFETCH(QString, in_memory);
  QFETCH(QString, stored);
  QFETCH(QString, offered);

  settings::Session session;
  session.CountyName = in_memory.toStdString();
  platform::FakeUserStore store;
  // The "nothing stored" row saves an empty value under this key, so it covers an empty entry, not
  // an absent one.
  store.Save("Zephlow", "Locations", "County", stored.toStdString());

  QCOMPARE(QString::fromStdString(CountyForPrompt(session, store)), offered);
}

}  // namespace zephlow::forecast::testing
