/*
 * Renders an AlertsFile as JSON text. AlertsFileText builds the members in order and sends each
 * time through TimeOrNull to LocalIsoTime, which puts it on the place's clock with its offset
 * written out.
 */
#include "companion/bridge/alerts/alerts_file.h"

#include <cstdio>
#include <cstdlib>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"

namespace zephlow::companion::bridge {
namespace {

// Members in the order docs/alerts-file.md lists them.
using OrderedJson = nlohmann::ordered_json;

// A missing time becomes a JSON null, so its key is still present in the file.
OrderedJson TimeOrNull(const std::optional<std::time_t>& when,
                       std::string_view zone) {
  if (!when) return nullptr;
  return LocalIsoTime(*when, zone);
}

}  // namespace

std::string LocalIsoTime(std::time_t when, std::string_view zone) {
  // The offset is looked up for `when` itself, so two times of one alert can carry different
  // offsets across a clock change.
  const long offset = LocalMomentOrUtc(when, zone).utc_offset_seconds;
  // Shifting first lets gmtime_r yield local figures without touching the process's own time zone.
  // With an offset of -28800, 21:34 UTC is shifted to read 13:34 and ends in "-08:00".
  const std::time_t shifted = when + offset;
  std::tm local{};
  ::gmtime_r(&shifted, &local);
  // The sign is printed on its own, since an offset of -1800 has zero whole hours and would lose
  // its minus: it gives 30 minutes, then "-00:30".
  const long minutes = std::labs(offset) / 60;
  char text[64];  // room for any figures, so the compiler sees no cut
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec,
                offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

std::string AlertsFileText(const AlertsFile& file) {
  OrderedJson alerts = OrderedJson::array();
  for (const PlaceAlert& alert : file.alerts) {
    // "ends": the hazard's end, else the message's expiry.
    const std::optional<std::time_t> ends =
        alert.ends ? alert.ends : alert.expires;
    alerts.push_back(OrderedJson{
        {"id", alert.id},
        {"event", alert.event},
        {"severity", alert.severity},
        {"urgency", alert.urgency},
        {"headline", alert.headline},
        {"areas", alert.areas},
        {"onset", TimeOrNull(alert.onset, file.time_zone)},
        {"ends", TimeOrNull(ends, file.time_zone)},
        {"expires", TimeOrNull(alert.expires, file.time_zone)},
        {"messageType", alert.message_type},
        {"references", alert.references},
    });
  }
  const OrderedJson document = {
      {"version", kAlertsFileVersion}, {"place", file.place},
      {"state", file.state},           {"zone", file.zone},
      {"time_zone", file.time_zone},   {"alerts", alerts},
  };
  // The replace handler puts U+FFFD where a source's text is not valid UTF-8; the default handler
  // would throw. ensure_ascii then escapes whatever is not ASCII.
  return document.dump(1, ' ', /*ensure_ascii=*/true,
                       OrderedJson::error_handler_t::replace) +
         "\n";
}

}  // namespace zephlow::companion::bridge
