// Any bytes as the weather service's active alerts at a point, written as
// alerts.json: the file must stay ASCII JSON of our own form, its texts
// free of control bytes, whatever the alerts held.
#include <nlohmann/json.hpp>

#include "companion/bridge/alerts/alerts_file.h"
#include "companion/bridge/alerts/alerts_reader.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;
using nlohmann::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  auto alerts = bridge::ReadActiveAlerts(body);
  if (!alerts) return 0;
  for (const bridge::PlaceAlert& alert : *alerts) FUZZ_CHECK(!alert.id.empty());

  bridge::AlertsFile file;
  file.place = "Chicago, Illinois";
  file.state = "IL";
  file.zone = "ILZ014";
  file.time_zone = "America/Chicago";
  file.alerts = std::move(*alerts);
  const std::string text = bridge::AlertsFileText(file);
  for (const char c : text) {
    FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
  }
  const json written = json::parse(text, nullptr, false);
  FUZZ_CHECK(written.is_object());
  FUZZ_CHECK(written.value("version", 0) == bridge::kAlertsFileVersion);
  FUZZ_CHECK(written["alerts"].is_array());
  FUZZ_CHECK(written["alerts"].size() == file.alerts.size());
  for (const json& alert : written["alerts"]) {
    for (const char* member : {"event", "headline", "areas"}) {
      const std::string value = alert.value(member, std::string());
      for (const char c : value) {
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
      }
    }
  }
  return 0;
}
