/*
 * Turns the alerts JSON into a preformatted text page in an HTML shell, one block per alert that
 * passes Shown. WarningsPage checks the outer shape, picks a time zone for each shown alert and
 * hands both to AppendAlert, which adds its lines to the shared page string. Fields of the wrong
 * type count as missing, so a damaged alert loses lines and not the page. A wrong outer shape
 * gives no page at all, which callers can tell from a page saying that nothing is in effect.
 */
#include "companion/bridge/warnings_page.h"

#include <nlohmann/json.hpp>

#include "companion/bridge/nws_time.h"
#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

using nlohmann::json;

// A missing key, a null and a value of another type all come back as an empty string, so callers
// need one test only.
std::string StringOr(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Text of the alert as lines: CR LF and lone CR become LF.
void AppendText(std::string& page, std::string_view text) {
  for (const std::string& line : SplitLines(text)) page += line + "\n";
}

std::string AlertTimeZone(const json& properties,
                          const std::vector<ForecastZone>& zones,
                          std::string_view main_time_zone) {
  const auto geocode = properties.find("geocode");
  if (geocode != properties.end() && geocode->is_object()) {
    const auto ugc = geocode->find("UGC");
    if (ugc != geocode->end() && ugc->is_array()) {
      for (const json& code : *ugc) {
        if (!code.is_string()) continue;
        // The first code, in the alert's own order, whose zone is known and has a time zone
        // decides; an alert across two time zones is thus told in one.
        const ForecastZone* zone = FindZone(zones, code.get<std::string>());
        if (zone != nullptr && !zone->time_zone.empty()) {
          return zone->time_zone;
        }
      }
    }
  }
  return std::string(main_time_zone);
}

// "Issued: 134 PM PST Fri Dec 20 2019", or nothing when the stamp is
// missing or unreadable.
void AppendTimeLine(std::string& page, const char* label,
                    const std::string& stamp, const std::string& zone) {
  const std::optional<ServiceTime> time = ParseServiceTime(stamp);
  if (!time) return;
  page += std::string(label) + ProductTimeText(*time, zone) + "\n";
}

void AppendAlert(std::string& page, const json& properties,
                 const std::string& zone) {
  page += Upper(StringOr(properties, "event")) + "\n";
  AppendText(page, StringOr(properties, "headline"));
  const auto parameters = properties.find("parameters");
  if (parameters != properties.end() && parameters->is_object()) {
    const auto headline = parameters->find("NWSheadline");
    if (headline != parameters->end() && headline->is_array()) {
      for (const json& line : *headline) {
        if (line.is_string()) {
          // The dots go around the whole entry before it is split, so "A\nB" becomes "...A" and
          // "B...".
          AppendText(page, "..." + line.get<std::string>() + "...");
        }
      }
    }
  }
  page += "\n";
  AppendText(page, "Areas: " + StringOr(properties, "areaDesc"));
  const std::string sent = StringOr(properties, "sent");
  // "effective" stands in only for an empty "sent"; a "sent" that cannot be read drops the line.
  AppendTimeLine(page, "Issued: ",
                 sent.empty() ? StringOr(properties, "effective") : sent, zone);
  AppendTimeLine(page, "Expires: ", StringOr(properties, "expires"), zone);
  const std::string ends = StringOr(properties, "ends");
  // The end is told only where it differs from the expiry, compared as raw stamps: the same moment
  // written with another offset still counts as different.
  if (!ends.empty() && ends != StringOr(properties, "expires")) {
    AppendTimeLine(page, "Ends: ", ends, zone);
  }
  for (const char* key : {"description", "instruction"}) {
    const std::string text = StringOr(properties, key);
    if (text.empty()) continue;
    page += "\n";
    AppendText(page, text);
  }
  page += "$$\n";
}

bool Shown(const json& properties) {
  const std::string status = StringOr(properties, "status");
  // A missing status passes as actual; one that names a test or an exercise does not.
  if (!status.empty() && status != "Actual") return false;
  return StringOr(properties, "messageType") != "Cancel";
}

}  // namespace

std::string NoWarningsLine(std::string_view state_name) {
  return "There are no warnings or advisories in effect for " +
         std::string(state_name) + " at this time.";
}

std::optional<std::string> WarningsPage(std::string_view json_text,
                                        std::string_view state_name,
                                        const std::vector<ForecastZone>& zones,
                                        std::string_view main_time_zone) {
  // With exceptions switched off, bad JSON gives a discarded value, which is no object and so
  // fails the next test.
  const json document = json::parse(json_text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto features = document.find("features");
  if (features == document.end() || !features->is_array()) return std::nullopt;

  std::string page = "<HTML><HEAD><TITLE>Warnings and Advisories for " +
                     std::string(state_name) + "</TITLE></HEAD>\n" +
                     "<BODY><PRE>\n";
  bool any = false;
  for (const json& feature : *features) {
    if (!feature.is_object()) continue;
    const auto properties = feature.find("properties");
    if (properties == feature.end() || !properties->is_object() ||
        !Shown(*properties)) {
      continue;
    }
    if (any) page += "\n";
    AppendAlert(page, *properties,
                AlertTimeZone(*properties, zones, main_time_zone));
    any = true;
  }
  if (!any) page += NoWarningsLine(state_name) + "\n";
  return page;
}

}  // namespace zephlow::companion::bridge
