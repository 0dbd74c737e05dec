// The companion's test classes, each run by main.cpp.
#pragma once

// All share one signature because main.cpp walks them as a single list of function pointers, adds
// up what they return and exits with 0 only for a zero sum.
int RunAddressTest(int argc, char** argv);
int RunRequestTest(int argc, char** argv);
int RunOutcomeTest(int argc, char** argv);
int RunCommandLineTest(int argc, char** argv);
int RunWallpaperPlanTest(int argc, char** argv);
int RunDownloaderTest(int argc, char** argv);
int RunDownloadRunTest(int argc, char** argv);
int RunWallpaperRunTest(int argc, char** argv);
int RunAlmanacTest(int argc, char** argv);
int RunFileOpensTest(int argc, char** argv);
int RunRunLogTest(int argc, char** argv);
