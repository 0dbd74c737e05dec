/*
 * Checks that ReadItems cuts text into one item per line and leaves the characters within each
 * line alone. LF, CR LF and a lone CR each end a line, while commas, quotes, blanks and markup
 * have no special meaning. Each row gives raw bytes and the expected items, which are compared as
 * string lists.
 */
#include "item_reading_test.h"

#include <QtTest>

#include "forecast/item_reading.h"

namespace zephlow::forecast::testing {
namespace {

// Keeps order and empty items, so a lost or extra blank line shows up in the comparison.
QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

}  // namespace

void ItemReadingTest::reads_items_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("items");

  // A line is shown as the service wrote it: a comma is part of the text.
  QTest::newRow("commas stay in their line")
      << QByteArray(".TODAY...MOSTLY SUNNY, HIGH 78. COOLER NEAR THE LAKE, 64.\n")
      << QStringList{".TODAY...MOSTLY SUNNY, HIGH 78. COOLER NEAR THE LAKE, 64."};
  QTest::newRow("warning line") << QByteArray("FLOOD WATCH, UNTIL NOON")
                                << QStringList{"FLOOD WATCH, UNTIL NOON"};
  QTest::newRow("comma at the line end stays")
      << QByteArray("WINDS 10 TO 15 MPH,\nGUSTS TO 30")
      << QStringList{"WINDS 10 TO 15 MPH,", "GUSTS TO 30"};
  QTest::newRow("two commas") << QByteArray("A,,B") << QStringList{"A,,B"};
  QTest::newRow("blanks at both ends stay")
      << QByteArray("   TODAY  ,\t SUNNY \t\n")
      << QStringList{"   TODAY  ,\t SUNNY \t"};
  QTest::newRow("quotes stay")
      << QByteArray("\"RAIN, SNOW, SLEET\",WIND")
      << QStringList{"\"RAIN, SNOW, SLEET\",WIND"};
  // A quote never carries over a line end, so a stray one can't swallow the lines after it.
  QTest::newRow("an unclosed quote ends with its line")
      << QByteArray("\"OPEN, STILL OPEN\nNEXT LINE")
      << QStringList{"\"OPEN, STILL OPEN", "NEXT LINE"};
  QTest::newRow("inch marks") << QByteArray("UP TO 5\" OF SNOW, THEN CLEARING")
                              << QStringList{"UP TO 5\" OF SNOW, THEN CLEARING"};
  QTest::newRow("markup attribute quotes stay")
      << QByteArray("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">")
      << QStringList{"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">"};
  QTest::newRow("entities stay as they stand")
      << QByteArray("<PRE>R&amp;D &lt;5&gt;</PRE>")
      << QStringList{"<PRE>R&amp;D &lt;5&gt;</PRE>"};
  QTest::newRow("section end with a trailing blank")
      << QByteArray("$$ \n") << QStringList{"$$ "};
  QTest::newRow("empty line gives an empty item")
      << QByteArray("A\n\nB\n") << QStringList{"A", "", "B"};
  QTest::newRow("blank line stays blank")
      << QByteArray("A\n  \t \nB") << QStringList{"A", "  \t ", "B"};
  // CR LF counts as one line end. The doubled pair after B therefore gives a single empty item,
  // and the final pair adds none after C.
  QTest::newRow("CR LF line ends")
      << QByteArray("A\r\nB\r\n\r\nC\r\n") << QStringList{"A", "B", "", "C"};
  QTest::newRow("CR alone ends a line")
      << QByteArray("A\rB\r") << QStringList{"A", "B"};
  // In this order the two don't pair up: LF ends "A", then CR ends an empty line before "B".
  QTest::newRow("LF CR is two line ends")
      << QByteArray("A\n\rB") << QStringList{"A", "", "B"};
  QTest::newRow("last line without a line end")
      << QByteArray("A\nB") << QStringList{"A", "B"};
  // A line end closes a line even when nothing precedes it, giving one empty item, whereas the
  // empty input below gives no items.
  QTest::newRow("a lone line end is one empty line")
      << QByteArray("\n") << QStringList{""};
  QTest::newRow("empty file") << QByteArray("") << QStringList{};
}

void ItemReadingTest::reads_items() {
  QFETCH(QByteArray, text);
  QFETCH(QStringList, items);
  // The view is built with an explicit size, so its length doesn't depend on a terminating zero.
  QCOMPARE(ToList(ReadItems(std::string_view(text.constData(), text.size()))),
           items);
}

}  // namespace zephlow::forecast::testing
