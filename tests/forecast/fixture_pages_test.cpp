/*
 * Feeds each state's fixture pages through the forecast readers and checks the lines that come
 * out. A zone page goes through ReadItems and ReadForecast with a county name, a warnings page
 * through ReadItems and WarningsBody. Qt Test runs each checking slot once for every row of the
 * table filled by the slot of the same name ending in _data, so covering another page takes only
 * another row.
 */
#include "fixture_pages_test.h"

#include "forecast/item_reading.h"
#include "forecast/report_texts.h"
#include "forecast_test_support.h"

namespace zephlow::forecast::testing {

void FixturePagesTest::county_sections_data() {
  QTest::addColumn<QString>("state");
  QTest::addColumn<QString>("county");
  QTest::addColumn<QString>("first_line");

  // The expected line is the one the county name occurs in, and the name need not open it: Dallas
  // gives "TARRANT-DALLAS-". Rows such as "sangamon" and "BEXAR" show that letter case doesn't
  // matter.
  QTest::newRow("IL Cook") << "IL" << "Cook" << "COOK-DU PAGE-";
  QTest::newRow("IL Sangamon") << "IL" << "sangamon" << "SANGAMON-";
  QTest::newRow("TX Dallas") << "TX" << "Dallas" << "TARRANT-DALLAS-";
  QTest::newRow("TX Bexar") << "TX" << "BEXAR" << "BEXAR-";
  QTest::newRow("AL Colbert") << "AL" << "Colbert" << "COLBERT-LAUDERDALE-";
  QTest::newRow("AL Jefferson") << "AL" << "Jefferson" << "JEFFERSON-";
  QTest::newRow("NE Douglas") << "NE" << "Douglas" << "WASHINGTON-DOUGLAS-";
  QTest::newRow("NE Lancaster") << "NE" << "Lancaster" << "LANCASTER-";
  QTest::newRow("NY Erie") << "NY" << "Erie" << "NORTHERN ERIE-";
  // The name is matched anywhere in a line, so here the text begins at the weather service's own
  // line, not at a list of counties.
  QTest::newRow("CA San Francisco")
      << "CA" << "San Francisco"
      << "NATIONAL WEATHER SERVICE SAN FRANCISCO CA";
  QTest::newRow("FL Orange") << "FL" << "Orange" << "ORANGE-";
  QTest::newRow("ID Kootenai") << "ID" << "Kootenai" << "KOOTENAI-";
  QTest::newRow("ID Ada") << "ID" << "ada" << "ADA-CANYON-";
  // The two literals join into one line. The county stands near its end, yet the text must start
  // at the beginning of that line.
  QTest::newRow("WA King") << "WA" << "King"
                           << "INCLUDING THE CITIES OF...SEATTLE...BELLEVUE..."
                              "KING COUNTY LOWLANDS";
}

void FixturePagesTest::county_sections() {
  QFETCH(QString, state);
  QFETCH(QString, county);
  QFETCH(QString, first_line);

  const std::string page = FixturePage(state.toStdString(), "zone.html");
  QVERIFY(!page.empty());
  const ForecastReading reading =
      ReadForecast(ReadItems(page), county.toStdString(), true);

  QVERIFY(reading.county_found);
  const QString text = QString::fromStdString(reading.text);
  // The added line end makes this a test of the whole first line: a longer list of counties
  // starting the same way would fail.
  QVERIFY2(text.startsWith(first_line + "\r\n"), qPrintable(text));
  QVERIFY2(text.endsWith("\r\n$$\r\n"), qPrintable(text));
}

void FixturePagesTest::warnings_pages_data() {
  QTest::addColumn<QString>("state");
  QTest::addColumn<QString>("headline");
  for (const auto& [state, headline] :
       std::vector<std::pair<const char*, const char*>>{
           {"AL", "* SEVERE THUNDERSTORM WARNING FOR..."},
           {"CA", "...SMALL CRAFT ADVISORY REMAINS IN EFFECT UNTIL 9 PM PDT "
                  "THIS EVENING..."},
           {"FL", "...STRONG THUNDERSTORM OVER HIALEAH, MOVING WEST AT 10 "
                  "MPH..."},
           {"ID", "...WINTER WEATHER ADVISORY IN EFFECT UNTIL NOON PDT "
                  "TODAY..."},
           {"IL", "...DANGEROUS SWIMMING CONDITIONS ALONG THE LAKE MICHIGAN "
                  "SHORE..."},
           {"NE", "...WIND ADVISORY IN EFFECT FROM 10 AM THIS MORNING TO 8 "
                  "PM CDT"},
           {"NY", "HAZARDOUS WEATHER OUTLOOK"},
           {"TX", "FLOOD WATCH, UNTIL NOON WEDNESDAY."},
           {"WA", "<P>There are no warnings or advisories in effect for "
                  "Washington at this time.</P>"}}) {
    QTest::newRow(state) << state << headline;
  }
}

void FixturePagesTest::warnings_pages() {
  QFETCH(QString, state);
  QFETCH(QString, headline);

  const std::vector<std::string> items =
      ReadItems(FixturePage(state.toStdString(), "allwarnings.html"));
  QVERIFY(items.size() > 2);
  const QString body = QString::fromStdString(WarningsBody(items));
  // Line ends on both sides mean the headline must fill a line of its own, with at least one line
  // before it.
  QVERIFY2(body.contains("\r\n" + headline + "\r\n"), qPrintable(body));
}

}  // namespace zephlow::forecast::testing
