/*
 * Turns a JSON collection of alerts into one text page. WarningsPage walks the features in their
 * given order, lets Shown turn some away, asks AlertTimeZone for the clock of each one left and
 * has AppendAlert write its block. The helpers append to the one page string, so the order of the
 * calls is the layout a reader gets. Nothing is kept between calls.
 */
#include "companion/bridge/reports/warnings_page.h"

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/reports/page_head.h"
#include "companion/bridge/reports/product_time.h"
#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

// A missing field and an empty one look the same to the callers, which test only for empty text.
std::string TextOr(const Json& object, std::string_view key) {
  return TextField(object, key).value_or("");
}

// Changes the letters a to z only; bytes of accented UTF-8 letters pass through as they are,
// whatever the locale.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Text of the alert as lines: CR LF and lone CR become LF, without
// control bytes or a "$$" of the text's own.
void AppendText(std::string& page, std::string_view text) {
  AppendSourceText(page, text);
}

// Takes the codes in the alert's own order and stops at the first zone that has a clock. Codes
// that are not strings, are not in `zones` or belong to a zone with an empty time zone are passed
// over, so one unknown code does not cost the alert its local time.
std::string AlertTimeZone(const Json& properties,
                          const std::vector<ForecastZone>& zones,
                          std::string_view main_time_zone) {
  if (const Json* geocode = Field(properties, "geocode")) {
    const Json* ugc = Field(*geocode, "UGC");
    if (ugc != nullptr && ugc->is_array()) {
      for (const Json& code : *ugc) {
        if (!code.is_string()) continue;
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
  const std::optional<std::time_t> time = ParseIsoTime(stamp);
  if (!time) return;
  const std::string text = ProductTimeText(*time, zone);
  // The label goes in together with its time, so no label is left standing without one.
  if (!text.empty()) page += std::string(label) + text + "\n";
}

void AppendAlert(std::string& page, const Json& properties,
                 const std::string& zone) {
  // The event on one line, whatever it holds.
  page += SourceLine(Upper(TextOr(properties, "event"))).value_or("") + "\n";
  AppendText(page, TextOr(properties, "headline"));
  if (const Json* parameters = Field(properties, "parameters")) {
    const Json* headline = Field(*parameters, "NWSheadline");
    if (headline != nullptr && headline->is_array()) {
      for (const Json& line : *headline) {
        if (line.is_string()) {
          AppendText(page, "..." + line.get<std::string>() + "...");
        }
      }
    }
  }
  page += "\n";
  AppendText(page, "Areas: " + TextOr(properties, "areaDesc"));
  const std::string sent = TextOr(properties, "sent");
  // "effective" stands in only for an empty "sent"; a "sent" that cannot be read leaves the line
  // out.
  AppendTimeLine(page, "Issued: ",
                 sent.empty() ? TextOr(properties, "effective") : sent, zone);
  AppendTimeLine(page, "Expires: ", TextOr(properties, "expires"), zone);
  const std::string ends = TextOr(properties, "ends");
  // The stamps are compared as text. An end equal to the expiry would only repeat the line above;
  // with no expiry given, the end is still shown.
  if (!ends.empty() && ends != TextOr(properties, "expires")) {
    AppendTimeLine(page, "Ends: ", ends, zone);
  }
  for (const char* key : {"description", "instruction"}) {
    const std::string text = TextOr(properties, key);
    if (text.empty()) continue;
    page += "\n";
    AppendText(page, text);
  }
  // Added directly, not through AppendText, which takes "$$" out of source text: this one is the
  // page's own end mark.
  page += "$$\n";
}

bool Shown(const Json& properties) {
  const std::string status = TextOr(properties, "status");
  // An alert without a status counts as actual; any other value than "Actual" hides it.
  if (!status.empty() && status != "Actual") return false;
  return TextOr(properties, "messageType") != "Cancel";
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
  const Json document = ParseJson(json_text);
  const Json* features = Field(document, "features");
  // Only a missing or wrongly typed list is a failure. An empty array is a valid answer and gives
  // a page with the no-warnings line.
  if (features == nullptr || !features->is_array()) return std::nullopt;

  std::string page = PageHead("Warnings and Advisories for ", state_name);
  bool any = false;
  for (const Json& feature : *features) {
    const Json* properties = Field(feature, "properties");
    if (properties == nullptr || !properties->is_object() ||
        !Shown(*properties)) {
      continue;
    }
    // The blank line goes before each shown alert but the first, so alerts that are skipped leave
    // no gap.
    if (any) page += "\n";
    AppendAlert(page, *properties,
                AlertTimeZone(*properties, zones, main_time_zone));
    any = true;
  }
  // Also reached when there were alerts but Shown turned all of them away.
  if (!any) page += NoWarningsLine(state_name) + "\n";
  return page;
}

}  // namespace zephlow::companion::bridge
