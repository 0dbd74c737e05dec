// One test program for the companion; every class runs, failures add up.
#include <QCoreApplication>

#include "test_suites.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failures = 0;
  for (auto* run : {RunAddressTest, RunRequestTest, RunOutcomeTest,
                    RunCommandLineTest, RunWallpaperPlanTest,
                    RunDownloaderTest, RunDownloadRunTest, RunWallpaperRunTest,
                    RunAlmanacTest, RunFileOpensTest, RunRunLogTest}) {
    failures += run(argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
