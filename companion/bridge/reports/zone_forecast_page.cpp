/*
 * Builds a state's forecast page from two kinds of source that end in the same segment text. A
 * product goes through ReadProductList, ReadProductText, SplitProduct and SegmentsOfState; a
 * zone's periods go through ReadZonePeriods and PeriodsSegment, with PeriodsHeading for the
 * heading. The caller gathers either result into OfficeForecast entries, and ZoneForecastPage
 * joins them. The functions share no state, and the readers report unusable input through their
 * return values.
 */
#include "companion/bridge/reports/zone_forecast_page.h"

#include <cstdio>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/reports/page_head.h"
#include "companion/bridge/reports/product_time.h"
#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// "CAZ", "TXC": a state and Z (zone) or C (county).
bool IsUgcPrefix(std::string_view text) {
  return text.size() == 3 && IsUpper(text[0]) && IsUpper(text[1]) &&
         (text[2] == 'Z' || text[2] == 'C');
}

// "CAZ552-" or "CAZ043>045-": the line that opens a segment.
bool OpensUgcGroup(std::string_view line) {
  // Seven characters is the shortest opening, three for the prefix, three digits and the
  // separator. The size test comes first because line[6] is read directly.
  return line.size() >= 7 && IsUgcPrefix(line.substr(0, 3)) &&
         AllDigits(line.substr(3, 3)) && (line[6] == '-' || line[6] == '>');
}

// A line that goes on a UGC group: codes, digits, ">" and "-" only.
bool ContinuesUgcGroup(std::string_view line) {
  if (line.empty()) return false;
  for (const char c : line) {
    if (!IsUpper(c) && !IsDigit(c) && c != '-' && c != '>') return false;
  }
  return true;
}

// Looks for a six-digit piece between dashes: "CAZ043>045-050-251015-" splits into "CAZ043>045",
// "050" and "251015", and the last one answers yes. A three-digit zone number does not count.
bool HasExpiry(std::string_view group) {
  std::size_t start = 0;
  while (start <= group.size()) {
    std::size_t end = group.find('-', start);
    if (end == std::string_view::npos) end = group.size();
    const std::string_view token = group.substr(start, end - start);
    if (token.size() == 6 && AllDigits(token)) return true;
    start = end + 1;
  }
  return false;
}

// The buffer holds three digits and the end mark, so `number` must lie in 0 to 999; 7 gives "007".
std::string Number3(int number) {
  char text[4];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// Compares only the start of the line and ignores case, so the city after the name does not
// matter. kOffice must stay in lower case, since only the line's letters are folded.
bool IsWeatherServiceLine(std::string_view line) {
  static constexpr std::string_view kOffice = "national weather service";
  if (line.size() < kOffice.size()) return false;
  for (std::size_t i = 0; i < kOffice.size(); ++i) {
    const char c = line[i];
    const char lower = IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kOffice[i]) return false;
  }
  return true;
}

std::string TextOr(const Json& object, std::string_view key) {
  return TextField(object, key).value_or("");
}

// A product id as the service writes them (a UUID); nothing else goes into
// the address of the next call.
bool IsProductId(std::string_view id) {
  // The letters, digits and dashes let through below include no "/", "?", "%" or ".", so an id
  // stays a single path segment.
  if (id.empty() || id.size() > 64) return false;
  for (const char c : id) {
    if (!IsDigit(c) && !IsUpper(c) && !(c >= 'a' && c <= 'z') && c != '-') {
      return false;
    }
  }
  return true;
}

// Line breaks and runs of blanks in a period's text become one blank;
// control bytes go.
std::string OneLine(std::string_view text) {
  std::string line;
  bool blank = false;
  for (const char c : WithoutControls(text)) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
      // A blank is only remembered here and written before the next visible character. Blanks at
      // the start and end therefore vanish: "  Rain \n likely " gives "Rain likely".
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

// Reads the group piece by piece and carries the last prefix forward, so
// "CAZ043>045-050-TXZ001-251015-" gives CAZ043, CAZ044, CAZ045, CAZ050 and TXZ001. Pieces that do
// not fit the form are skipped without ending the list.
std::vector<std::string> ExpandUgc(std::string_view group) {
  std::vector<std::string> codes;
  std::string prefix;
  std::size_t start = 0;
  while (start < group.size()) {
    std::size_t end = group.find_first_of("-\r\n", start);
    if (end == std::string_view::npos) end = group.size();
    std::string_view token = group.substr(start, end - start);
    start = end + 1;
    if (token.empty()) continue;
    // Whatever follows the expiry is not read as codes.
    if (token.size() == 6 && AllDigits(token)) break;  // the expiry
    if (token.size() > 3 && IsUgcPrefix(token.substr(0, 3))) {
      prefix = std::string(token.substr(0, 3));
      token.remove_prefix(3);
    }
    // A number ahead of the first prefix belongs to no state and is dropped.
    if (prefix.empty()) continue;
    const std::size_t range = token.find('>');
    std::string_view first = token.substr(0, range);
    // A single code is treated as a range from itself to itself, so one loop serves both forms.
    std::string_view last =
        range == std::string_view::npos ? first : token.substr(range + 1);
    // The end of a range may repeat the prefix, as in "CAZ043>CAZ045"; the codes take the prefix
    // of its start.
    if (last.size() > 3 && IsUgcPrefix(last.substr(0, 3))) {
      last.remove_prefix(3);
    }
    // Exactly three digits on both sides means std::stoi can neither throw nor overflow, and a
    // range gives at most 1000 codes. A range that runs backwards, such as 045>043, gives none.
    if (first.size() != 3 || last.size() != 3 || !AllDigits(first) ||
        !AllDigits(last)) {
      continue;
    }
    const int from = std::stoi(std::string(first));
    const int to = std::stoi(std::string(last));
    for (int number = from; number <= to; ++number) {
      codes.push_back(prefix + Number3(number));
    }
  }
  return codes;
}

// Goes through the lines once, with `i` shared by all the loops and only moving forward. Each loop
// must leave `i` on the first line it did not use, because the next one starts there.
ProductParts SplitProduct(std::string_view product_text) {
  std::vector<std::string> lines = SplitLines(product_text);
  for (std::string& line : lines) line = WithoutControls(line);
  ProductParts parts;
  std::size_t i = 0;
  // The heading: what comes before the first segment, without the
  // transmission's "000" line and the office's city line.
  for (; i < lines.size() && !OpensUgcGroup(lines[i]); ++i) {
    const std::string& line = lines[i];
    // Holds only until the first heading line is kept; later blank lines stay in the heading.
    if (parts.heading.empty() && (line.empty() || line == "000")) continue;
    if (IsWeatherServiceLine(line)) continue;
    if (auto kept = SourceLine(line)) parts.heading.push_back(std::move(*kept));
  }
  // ZoneForecastPage puts its own blank line ahead of each segment, so blank lines at the
  // heading's end would double it.
  while (!parts.heading.empty() && parts.heading.back().empty()) {
    parts.heading.pop_back();
  }

  while (i < lines.size()) {
    // Drops stray lines between segments, such as names after a "$$".
    if (!OpensUgcGroup(lines[i])) {
      ++i;
      continue;
    }
    ProductSegment segment;
    // `group` gathers the raw codes for ExpandUgc, while segment.text gathers what the page shows.
    std::string group = lines[i];
    // Its UGC line opens with codes but may go on with anything.
    segment.text += SourceLine(lines[i]).value_or("") + "\n";
    ++i;
    // The expiry test keeps the loop from running into the text: a following line of capitals
    // alone, such as "CALIFORNIA", would pass ContinuesUgcGroup.
    while (!HasExpiry(group) && i < lines.size() &&
           ContinuesUgcGroup(lines[i])) {
      group += lines[i];
      segment.text += lines[i] + "\n";
      ++i;
    }
    segment.zones = ExpandUgc(group);
    // To its "$$", or to the next segment's UGC line where the product
    // left its "$$" out; the "$$" is the page's own.
    for (; i < lines.size() && !OpensUgcGroup(lines[i]); ++i) {
      if (TrimmedEquals(lines[i], "$$")) {
        // Steps past the "$$" so that the outer loop goes on after it. When the loop stops at
        // another UGC line instead, `i` stays there and that line opens the next segment.
        ++i;
        break;
      }
      if (auto kept = SourceLine(lines[i])) segment.text += *kept + "\n";
    }
    // Written in one place for all three endings: a "$$" found, another segment's opening, or the
    // end of the text.
    segment.text += "$$\n";
    parts.segments.push_back(std::move(segment));
  }
  return parts;
}

std::vector<std::string> SegmentsOfState(const ProductParts& parts,
                                         std::string_view state) {
  std::vector<std::string> kept;
  for (const ProductSegment& segment : parts.segments) {
    for (const std::string& zone : segment.zones) {
      // Compares the first two characters of the code with the whole of `state`, so `state` must
      // be the two-letter code in capitals.
      if (zone.compare(0, 2, state) == 0) {
        kept.push_back(segment.text);
        // One matching zone is enough; going on would add the segment again for each further zone
        // of the state.
        break;
      }
    }
  }
  return kept;
}

ProductList ReadProductList(std::string_view json_text) {
  ProductList list;
  const Json document = ParseJson(json_text);
  const Json* graph = Field(document, "@graph");
  if (graph == nullptr || !graph->is_array()) return list;
  // Set before the entries are read, so a list that is empty or has no usable entry is still ok,
  // with `newest` unset. That differs from an answer that is no list at all.
  list.ok = true;
  for (const Json& entry : *graph) {
    const std::string id = TextOr(entry, "id");
    const std::optional<std::time_t> issued =
        ParseIsoTime(TextOr(entry, "issuanceTime"));
    if (!IsProductId(id) || !issued) continue;
    // The list need not be sorted. Of two products issued at the same time, the earlier entry
    // stays.
    if (!list.newest || *issued > list.newest->issued) {
      list.newest = ProductRef{id, *issued};
    }
  }
  return list;
}

std::optional<std::string> ReadProductText(std::string_view json_text) {
  return TextField(ParseJson(json_text), "productText");
}

std::optional<ZonePeriods> ReadZonePeriods(std::string_view json_text) {
  const Json document = ParseJson(json_text);
  // Points into `document`, first at the whole answer and then at its "properties" object if it
  // has one, so both forms share the code below.
  const Json* properties = &document;
  if (const Json* inner = Field(document, "properties");
      inner != nullptr && inner->is_object()) {
    properties = inner;
  }
  const Json* periods = Field(*properties, "periods");
  if (periods == nullptr || !periods->is_array()) return std::nullopt;
  ZonePeriods result;
  // An unreadable update time is no failure; PeriodsSegment then leaves its time line out.
  result.updated = ParseIsoTime(TextOr(*properties, "updated"));
  for (const Json& period : *periods) {
    ZonePeriod entry{OneLine(TextOr(period, "name")),
                     OneLine(TextOr(period, "detailedForecast"))};
    // A period needs both name and text. If none qualifies, the result is still returned, with an
    // empty list.
    if (entry.name.empty() || entry.text.empty()) continue;
    result.periods.push_back(std::move(entry));
  }
  return result;
}

std::string PeriodsSegment(const ForecastZone& zone,
                           const ZonePeriods& periods) {
  // The caller should not store this empty text as a segment: ZoneForecastPage checks only whether
  // the list is empty and would write a blank line for it.
  if (periods.periods.empty()) return {};
  std::string text =
      zone.id + "-\n" + SourceLine(OneLine(zone.name)).value_or("") + "-\n";
  if (periods.updated) {
    const std::string time = ProductTimeText(*periods.updated, zone.time_zone);
    if (!time.empty()) text += time + "\n";
  }
  text += "\n";
  for (const ZonePeriod& period : periods.periods) {
    // The period "Tonight" with the text "Clear." becomes ".TONIGHT...Clear."; only the name is
    // put in capitals.
    text += SourceLine("." + Upper(period.name) + "..." + period.text)
                .value_or("") +
            "\n";
  }
  return text + "$$\n";
}

std::vector<std::string> PeriodsHeading(std::string_view office) {
  return {"Zone forecasts of weather service office " + std::string(office),
          "from the forecast periods of each zone"};
}

std::string ZoneForecastPage(std::string_view state_name,
                             const std::vector<OfficeForecast>& offices) {
  std::string page = PageHead("Zone Forecasts for ", state_name);
  // A blank line between the parts, none after the last "$$", which is
  // the last item a reader sees.
  bool first = true;
  for (const OfficeForecast& office : offices) {
    // Skipped before `first` is touched, so an office left out adds neither its heading nor a
    // blank line.
    if (office.segments.empty()) continue;
    if (!first) page += "\n";
    first = false;
    for (const std::string& line : office.heading) page += line + "\n";
    for (const std::string& segment : office.segments) {
      // The segment brings its own final LF; the one in front makes the blank line that sets it
      // off from the heading or the segment before.
      page += "\n" + segment;
    }
  }
  return page;
}

}  // namespace zephlow::companion::bridge
