// One test program for the shell: every suite shares one QApplication.
#include <QApplication>

#include "shell_test_suites.h"

// Runs the suites one after another in this process and adds up what they return, so a failing
// suite does not keep the later ones from running.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int failures = 0;
  failures += RunShellLogicTests(argc, argv);
  failures += RunForm1LayoutTests(argc, argv);
  failures += RunAppTests(argc, argv);
  failures += RunSingleInstanceTests(argc, argv);
  failures += RunProgramStartTests(argc, argv);
  failures += RunDialogKeysTests(argc, argv);
  failures += RunDesignLookTests(argc, argv);
  failures += RunStartUpTests(argc, argv);
  failures += RunWindowPlaceTests(argc, argv);
  failures += RunUnitsShownTests(argc, argv);
  // An exit status keeps only 8 bits, so a raw sum of 256 would read as success.
  return failures == 0 ? 0 : 1;
}
