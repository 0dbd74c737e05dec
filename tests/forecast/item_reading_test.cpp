/*
 * Pins down how ReadItems cuts text into items, one rule to a row. Each row pairs raw bytes with
 * the expected list, and a single test function compares the two. The rules cover commas, blanks,
 * quotes, empty lines and the three kinds of line end.
 */
#include "item_reading_test.h"

#include <QtTest>

#include "forecast/item_reading.h"

namespace zephlow::forecast::testing {
namespace {

// QCOMPARE on a QStringList reports the first differing item, which a vector of std::string would
// not give.
QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

}  // namespace

void ItemReadingTest::reads_items_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("items");

  QTest::newRow("comma splits a line") << QByteArray("CLOUDY, HIGH 75\n")
                                       << QStringList{"CLOUDY", "HIGH 75"};
  QTest::newRow("warning line") << QByteArray("FLOOD WATCH, UNTIL NOON")
                                << QStringList{"FLOOD WATCH", "UNTIL NOON"};
  QTest::newRow("blanks before and after dropped")
      << QByteArray("   TODAY  ,\t SUNNY \t\n") << QStringList{"TODAY", "SUNNY"};
  // Section ends are looked for as $$, so a trailing blank must not remain in the item.
  QTest::newRow("section end with a trailing blank")
      << QByteArray("$$ \n") << QStringList{"$$"};
  QTest::newRow("quoted item keeps its commas")
      << QByteArray("\"RAIN, SNOW, SLEET\",WIND")
      << QStringList{"RAIN, SNOW, SLEET", "WIND"};
  QTest::newRow("quoted item keeps its blanks")
      << QByteArray("  \"  A  B  \"  \n") << QStringList{"  A  B  "};
  // The quotes go but the item runs on to the next comma, so the quoted and unquoted parts join.
  QTest::newRow("text after the closing quote stays")
      << QByteArray("\"HEAVY SNOW\" WARNING, TONIGHT")
      << QStringList{"HEAVY SNOW WARNING", "TONIGHT"};
  // A quote opens a quoted item just at the item's start; here it follows a 5, so the comma still
  // splits.
  QTest::newRow("quote inside an unquoted item is a character")
      << QByteArray("UP TO 5\" OF SNOW, THEN CLEARING")
      << QStringList{"UP TO 5\" OF SNOW", "THEN CLEARING"};
  QTest::newRow("markup attribute quotes stay")
      << QByteArray("<BODY BGCOLOR=\"#FFFFFF\">")
      << QStringList{"<BODY BGCOLOR=\"#FFFFFF\">"};
  // The line end closes the item, so one stray quote can't swallow the rest of the page.
  QTest::newRow("unclosed quote ends at the line end")
      << QByteArray("\"OPEN, STILL OPEN\nNEXT LINE")
      << QStringList{"OPEN, STILL OPEN", "NEXT LINE"};
  QTest::newRow("empty line gives an empty item")
      << QByteArray("A\n\nB\n") << QStringList{"A", "", "B"};
  QTest::newRow("blank line gives an empty item")
      << QByteArray("A\n  \t \nB") << QStringList{"A", "", "B"};
  QTest::newRow("two commas give an empty item")
      << QByteArray("A,,B") << QStringList{"A", "", "B"};
  // Compare "A,,B" above: a comma with nothing but the line end after it adds no empty item.
  QTest::newRow("comma at the line end gives no extra item")
      << QByteArray("WINDS 10 TO 15 MPH,\nGUSTS TO 30")
      << QStringList{"WINDS 10 TO 15 MPH", "GUSTS TO 30"};
  // CR LF counts as one line end. Taken as two, it would put an empty item after A.
  QTest::newRow("CR LF line ends")
      << QByteArray("A\r\nB\r\n\r\nC\r\n") << QStringList{"A", "B", "", "C"};
  QTest::newRow("CR alone ends a line")
      << QByteArray("A\rB\r") << QStringList{"A", "B"};
  QTest::newRow("last line without a line end")
      << QByteArray("A\nB") << QStringList{"A", "B"};
  // Differs from the empty file below, which has no line and so no item.
  QTest::newRow("a lone line end is one empty line")
      << QByteArray("\n") << QStringList{""};
  QTest::newRow("empty file") << QByteArray("") << QStringList{};
  QTest::newRow("entities stay as they stand")
      << QByteArray("<PRE>R&amp;D &lt;5&gt;</PRE>")
      << QStringList{"<PRE>R&amp;D &lt;5&gt;</PRE>"};
}

void ItemReadingTest::reads_items() {
  QFETCH(QByteArray, text);
  QFETCH(QStringList, items);
  // The view carries its own length, so the reading doesn't depend on a terminating zero.
  QCOMPARE(ToList(ReadItems(std::string_view(text.constData(), text.size()))),
           items);
}

}  // namespace zephlow::forecast::testing
