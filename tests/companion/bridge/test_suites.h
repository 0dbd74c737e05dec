// The bridge's test classes, each run by main.cpp.
#pragma once

// Declares one free function per suite, alike in taking the argument count and vector and
// returning an int, so a caller can run a suite without seeing its class. A suite added here also
// needs a definition with exactly this signature, or the program won't link.
int RunSkyTextTest(int argc, char** argv);
int RunConditionsFileTest(int argc, char** argv);
int RunConditionsValuesTest(int argc, char** argv);
int RunReadersTest(int argc, char** argv);
int RunPlacesTest(int argc, char** argv);
int RunCacheAndAddressesTest(int argc, char** argv);
int RunBridgeRunTest(int argc, char** argv);
int RunBridgeRequestsTest(int argc, char** argv);
int RunZoneForecastPageTest(int argc, char** argv);
int RunWarningsPageTest(int argc, char** argv);
int RunForecastBridgeRunTest(int argc, char** argv);
int RunAlertsReaderTest(int argc, char** argv);
int RunAlertsBridgeRunTest(int argc, char** argv);
int RunForecastSkyTest(int argc, char** argv);
int RunDaysReadersTest(int argc, char** argv);
int RunDaysBuilderTest(int argc, char** argv);
int RunDaysBridgeRunTest(int argc, char** argv);
int RunHostileSourcesTest(int argc, char** argv);
