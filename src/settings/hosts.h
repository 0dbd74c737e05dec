// Where the data comes from. Fixed settings with defaults; a [Hosts] section
// of "Zephlow.ini" points them elsewhere (the demo and the tests use it).
// A host may carry a scheme and a port ("http://127.0.0.1:8080"); a bare
// host means https (the companion decides).
#pragma once

#include <string>

#include "platform/ini_snapshot.h"

namespace zephlow::settings {

struct Hosts {
  std::string ConditionsHost;
  std::string ForecastHost;
  std::string ConditionsHomePage;
  std::string InfraredImageHost;
  std::string RadarImageHost;
  // Beyond the original hosts: the days ahead (days.json) and the alerts of
  // a place (alerts.json), asked with the place's conditions path and query.
  std::string DaysHost;
  std::string AlertsHost;
  std::string AboutLinkAddress;
  std::string ContactAddress;  // shown in the location dialog's note
  // "Y": the hosts serve sample pages from this computer (the demo), and
  // the main window says so.
  bool SampleData = false;
};

// Names of the [Hosts] keys; each falls back to its default when empty.
inline constexpr char kHostConditions[] = "ConditionsHost";
inline constexpr char kHostForecast[] = "ForecastHost";
inline constexpr char kHostConditionsHomePage[] = "ConditionsHomePage";
inline constexpr char kHostInfrared[] = "InfraredImageHost";
inline constexpr char kHostRadar[] = "RadarImageHost";
inline constexpr char kHostDays[] = "DaysHost";
inline constexpr char kHostAlerts[] = "AlertsHost";
inline constexpr char kHostAboutLink[] = "AboutLinkAddress";
inline constexpr char kHostContact[] = "ContactAddress";
inline constexpr char kHostCam[] = "CamHost";
inline constexpr char kHostSampleData[] = "SampleData";

// Read at the moment they are needed, like every setting (the file once
// for all of them).
Hosts ReadHosts();
// The same from a file already read.
Hosts HostsFrom(const platform::IniSnapshot& file);

// CamHost of cam row `row` (1 to 25): [Hosts] "CamHost<row>", else
// [Hosts] "CamHost", else the row's default.
std::string ReadCamHost(int row, const std::string& row_default);

}  // namespace zephlow::settings
