// One program for the forecast tests: each test object in turn.
#include <QApplication>
#include <QtTest>

#include "fetch_test.h"
#include "fixture_pages_test.h"
#include "forecast_parse_test.h"
#include "item_reading_test.h"
#include "warnings_test.h"
#include "windows_test.h"

int main(int argc, char** argv) {
  // Widgets need a QApplication, so it exists before the first test object and outlives the last.
  QApplication app(argc, argv);
  using namespace zephlow::forecast::testing;
  int failures = 0;
  {
    // The block ends this object's life before the next test starts.
    ItemReadingTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ForecastParseTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    WarningsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    FetchTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    FixturePagesTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    WindowsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  // The sum is reduced to 0 or 1 because an exit status may keep just its low byte, where 256
  // failures would look like success.
  return failures == 0 ? 0 : 1;
}
