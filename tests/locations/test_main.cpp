// One test program for the locations subsystem; each suite is its own
// QObject so a failure names its suite.
#include <QApplication>

#include "test_suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failed = 0;
  for (const auto& run : zephlow::locations::testing::Suites()) {
    failed += run(argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
