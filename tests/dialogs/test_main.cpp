// One test program for the dialogs; each suite is its own QObject so a
// failure names its suite.
#include <QApplication>

#include "test_support.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace zephlow::dialogs::testing;
  int failed = 0;
  for (auto run : {RunPreferencesTests, RunMemoryTests, RunAboutTextTests,
                   RunWindowTests}) {
    failed += run(argc, argv) != 0;
  }
  return failed == 0 ? 0 : 1;
}
