/*
 * Reads the data sources from the [Hosts] section, with a built-in default for each address left
 * empty. ReadHosts takes one snapshot of the file and HostsFrom fills the whole struct from it,
 * while ReadCamHost reads its keys from the file one by one.
 */
#include "settings/hosts.h"

#include "platform/ini_snapshot.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::settings {

Hosts ReadHosts() { return HostsFrom(platform::IniSnapshot::Read(kIniFile)); }

Hosts HostsFrom(const platform::IniSnapshot& file) {
  // A missing key and an empty value are treated alike, so a host cannot be switched off by
  // blanking it.
  const auto HostOr = [&file](const char* key, const char* fallback) {
    std::string value = file.Value(kSectionHosts, key);
    return value.empty() ? std::string(fallback) : value;
  };
  Hosts hosts;
  // The defaults under "bridge.invalid" are names that IsBridgeHost accepts.
  hosts.ConditionsHost = HostOr(kHostConditions, "conditions.bridge.invalid");
  hosts.ForecastHost = HostOr(kHostForecast, "forecast.bridge.invalid");
  hosts.ConditionsHomePage =
      HostOr(kHostConditionsHomePage, "https://www.weather.gov/");
  hosts.InfraredImageHost = HostOr(kHostInfrared, "infrared.bridge.invalid");
  hosts.RadarImageHost = HostOr(kHostRadar, "radar.bridge.invalid");
  hosts.DaysHost = HostOr(kHostDays, "days.bridge.invalid");
  hosts.AlertsHost = HostOr(kHostAlerts, "alerts.bridge.invalid");
  hosts.AboutLinkAddress =
      HostOr(kHostAboutLink, "https://zephlow.example.org/");
  hosts.ContactAddress = HostOr(kHostContact, "zephlow@example.org");
  // Only a capital "Y" turns it on; "y" or "1" reads as off.
  hosts.SampleData = file.Value(kSectionHosts, kHostSampleData) == "Y";
  return hosts;
}

std::string ReadCamHost(int row, const std::string& row_default) {
  // For row 3 this is "CamHost3"; the shared key is read only when that is empty.
  const std::string own = platform::ReadIniValue(
      kSectionHosts, std::string(kHostCam) + std::to_string(row), kIniFile);
  if (!own.empty()) return own;
  const std::string shared =
      platform::ReadIniValue(kSectionHosts, kHostCam, kIniFile);
  return shared.empty() ? row_default : shared;
}

}  // namespace zephlow::settings
