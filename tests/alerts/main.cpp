// One test program for the alerts; every class runs, failures add up.
#include <QApplication>

#include "alerts_test_support.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failures = 0;
  for (auto* run : {RunAlertDecisionTest, RunAlertFilesTest,
                    RunAlertsFeatureTest, RunAlertsAppTest, RunTrayMarkTest}) {
    failures += run(argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
