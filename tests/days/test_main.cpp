// One test program for the Days Ahead window; each suite is its own
// QObject so a failure names its suite.
#include <QApplication>

#include "days_test_support.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace zephlow::days::testing;
  int failed = 0;
  for (auto run : {RunModelTests, RunTextsTests, RunChartGeometryTests,
                   RunRequestTests, RunFetchTests, RunWindowTests,
                   RunFeatureTests}) {
    failed += run(argc, argv) != 0;
  }
  return failed == 0 ? 0 : 1;
}
