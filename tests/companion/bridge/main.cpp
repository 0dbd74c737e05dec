// One test program for the bridge; every class runs, failures add up.
#include <QCoreApplication>

#include "test_suites.h"

// Runs the suites in list order under one QCoreApplication, which Qt's event-driven classes need,
// and adds up the counts they return.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failures = 0;
  for (auto* run : {RunSkyTextTest, RunConditionsFileTest,
                    RunConditionsValuesTest, RunReadersTest, RunPlacesTest,
                    RunCacheAndAddressesTest, RunBridgeRunTest,
                    RunBridgeRequestsTest, RunZoneForecastPageTest,
                    RunWarningsPageTest, RunForecastBridgeRunTest,
                    RunAlertsReaderTest, RunAlertsBridgeRunTest,
                    RunForecastSkyTest, RunDaysReadersTest, RunDaysBuilderTest,
                    RunDaysBridgeRunTest, RunHostileSourcesTest}) {
    failures += run(argc, argv);
  }
  // The sum is reduced to 0 or 1 because POSIX passes on only the low eight bits of an exit
  // status: 256 failures would read as 0.
  return failures == 0 ? 0 : 1;
}
