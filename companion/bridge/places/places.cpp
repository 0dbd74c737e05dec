/*
 * Finds a place's title text, position and time zone in the built-in CSV tables. City and station
 * lookups walk the rows from the top, while zip lookups search by halves and so need their table
 * sorted. Each lookup splits the matching row, checks that it has enough columns, and returns a
 * place only when its position is valid. State names come from the city catalogue first and from a
 * fixed list second, which keeps titles for zip codes in the catalogue's spelling.
 */
#include "companion/bridge/places/places.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "companion/bridge/places/place_tables.h"

namespace zephlow::companion::bridge {
namespace {

// The size must follow the entries: too many do not compile, and too few leave empty pairs at the
// end. The list is searched from front to back, so its order carries no meaning.
constexpr std::array<std::pair<std::string_view, std::string_view>, 59>
    kStateNames = {{
        {"AK", "Alaska"},
        {"AL", "Alabama"},
        {"AR", "Arkansas"},
        {"AS", "American Samoa"},
        {"AZ", "Arizona"},
        {"CA", "California"},
        {"CO", "Colorado"},
        {"CT", "Connecticut"},
        {"DC", "District of Columbia"},
        {"DE", "Delaware"},
        {"FL", "Florida"},
        {"FM", "Micronesia"},
        {"GA", "Georgia"},
        {"GU", "Guam"},
        {"HI", "Hawaii"},
        {"IA", "Iowa"},
        {"ID", "Idaho"},
        {"IL", "Illinois"},
        {"IN", "Indiana"},
        {"KS", "Kansas"},
        {"KY", "Kentucky"},
        {"LA", "Louisiana"},
        {"MA", "Massachusetts"},
        {"MD", "Maryland"},
        {"ME", "Maine"},
        {"MH", "Marshall Islands"},
        {"MI", "Michigan"},
        {"MN", "Minnesota"},
        {"MO", "Missouri"},
        {"MP", "Northern Mariana Islands"},
        {"MS", "Mississippi"},
        {"MT", "Montana"},
        {"NC", "North Carolina"},
        {"ND", "North Dakota"},
        {"NE", "Nebraska"},
        {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},
        {"NM", "New Mexico"},
        {"NV", "Nevada"},
        {"NY", "New York"},
        {"OH", "Ohio"},
        {"OK", "Oklahoma"},
        {"OR", "Oregon"},
        {"PA", "Pennsylvania"},
        {"PR", "Puerto Rico"},
        {"PW", "Palau"},
        {"RI", "Rhode Island"},
        {"SC", "South Carolina"},
        {"SD", "South Dakota"},
        {"TN", "Tennessee"},
        {"TX", "Texas"},
        {"UT", "Utah"},
        {"VA", "Virginia"},
        {"VI", "Virgin Islands"},
        {"VT", "Vermont"},
        {"WA", "Washington"},
        {"WI", "Wisconsin"},
        {"WV", "West Virginia"},
        {"WY", "Wyoming"},
    }};

// Words the title may not hold (docs/conditions-file.md).
constexpr std::array<std::string_view, 4> kTitleWords = {
    "underground:", "weather", "conditions at", "updated:"};

// Calls `visit` with each data line of a table (the header skipped) until
// it returns true.
template <typename Visit>
void ForEachRow(std::string_view table, Visit visit) {
  bool header = true;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    // Without a final newline, `end` is npos and substr takes the rest, so the last row is still
    // visited. Lines are cut before quotes are read, which means no field may hold a line break.
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      header = false;
      continue;
    }
    if (!line.empty() && visit(line)) return;
  }
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: an empty field, "12x" or a leading blank gives nothing.
  // from_chars ignores the locale but accepts "inf" and "nan", hence the test for a finite value.
  if (error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Blanks and "_" alike, so both spellings of a catalogue city match.
bool SameCity(std::string_view a, std::string_view b) {
  // Swapping "_" for a blank keeps the length, so texts of different sizes cannot match. Case
  // still matters.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '_' ? ' ' : a[i];
    const char y = b[i] == '_' ? ' ' : b[i];
    if (x != y) return false;
  }
  return true;
}

// A catalogue text for reading: blanks for "_", no blank at either end.
std::string Readable(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '_' ? ' ' : c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

// Finds the words inside longer ones too. Only the text is lowered, so the entries of kTitleWords
// must be in lower case.
bool HoldsTitleWord(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const std::string_view word : kTitleWords) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

bool SetPosition(Place& place, const std::string& latitude,
                 const std::string& longitude) {
  const auto lat = Number(latitude);
  const auto lon = Number(longitude);
  // Both values are checked before either is stored, so a refused row leaves `place` as it was.
  // The limits themselves, 90 and 180, are accepted.
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
    return false;
  }
  place.latitude = *lat;
  place.longitude = *lon;
  return true;
}

// The zip table's line of `zip`, found by halves over the sorted text.
std::string_view ZipLine(std::string_view table, std::string_view zip) {
  std::size_t lo = table.find('\n');
  if (lo == std::string_view::npos) return {};
  ++lo;  // past the header
  std::size_t hi = table.size();
  // `lo` stays at the start of a line and `hi` at a line's start or the table's end. With rows at
  // 4 to 11 and 12 to 19, a search for the first one has mid = 12, reads the second row and sets
  // hi = 12; then mid = 8 lies inside the first row and is moved back to its start, 4.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    // The search for a newline begins one before `mid`, so a `mid` on a line's own newline still
    // belongs to that line, and a `mid` on a line's first character stays there.
    std::size_t start = mid == 0 ? 0 : table.rfind('\n', mid - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    if (start < lo) start = lo;
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(start, end - start);
    const std::string_view key = line.substr(0, line.find(','));
    if (key == zip) return line;
    // Keys are compared as text, which agrees with their order as numbers only while they all have
    // the same width, leading zeros included.
    if (key < zip) {
      // After a last line without a newline this is one past the table's size, which simply ends
      // the loop.
      lo = end + 1;
    } else {
      hi = start;
    }
  }
  return {};
}

}  // namespace

// Returns at least one field, an empty one for an empty line. Quotes are dropped, a comma inside
// them is kept, and a doubled quote inside them stands for one: the line "a, b",c gives the two
// fields a, b and c. A quote that is not closed takes in the rest of the line.
std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A code in neither the catalogue nor the fixed list gives an empty text, which FindZipPlace
// replaces with the code itself.
std::string StateName(std::string_view code) {
  // The catalogue's spellings, gathered once: a run looks up one state, a
  // test all of them.
  static const std::map<std::string, std::string, std::less<>> catalogue = [] {
    std::map<std::string, std::string, std::less<>> names;
    // region,state,city,lat,lon,source,tz
    ForEachRow(UsCataloguePlacesCsv(), [&](std::string_view line) {
      const std::vector<std::string> row = SplitCsvLine(line);
      // emplace keeps the first spelling met for a region and ignores later rows of the same one.
      if (row.size() >= 2) names.emplace(row[0], row[1]);
      return false;
    });
    return names;
  }();
  if (const auto found = catalogue.find(code); found != catalogue.end()) {
    return found->second;
  }
  return OwnStateName(code);
}

std::string OwnStateName(std::string_view code) {
  for (const auto& [state, own_name] : kStateNames) {
    if (state == code) return std::string(own_name);
  }
  return {};
}

std::optional<Place> FindUsCity(std::string_view region,
                                std::string_view city) {
  if (region.empty() || city.empty()) return std::nullopt;
  // Two full passes, so that an exact match far down the table wins over a looser one above it.
  // With rows "New_York" and then "New York", a request for "New York" gets the second.
  std::optional<Place> found;
  // region,state,city,lat,lon,source,tz: the exact text first, then the
  // other spelling of blanks.
  for (const bool exact : {true, false}) {
    ForEachRow(UsCataloguePlacesCsv(), [&](std::string_view line) {
      // The raw prefix is compared before the costly split. The comma belongs to it: region "I"
      // must not match a row that starts with "IL,".
      if (line.substr(0, region.size() + 1) != std::string(region) + ",") {
        return false;
      }
      const std::vector<std::string> row = SplitCsvLine(line);
      if (row.size() < 7) return false;
      if (exact ? row[2] != city : !SameCity(row[2], city)) return false;
      Place place;
      place.kind = PlaceKind::kUsCity;
      place.text = Readable(row[2]) + ", " + row[1];
      place.time_zone = row[6];
      place.state = row[0];
      // A row with an unusable position does not end the search; a later row may still match.
      if (!SetPosition(place, row[3], row[4])) return false;
      found = std::move(place);
      return true;
    });
    if (found) break;
  }
  return found;
}

std::optional<Place> FindZipPlace(std::string_view zip) {
  if (zip.size() != 5) return std::nullopt;
  // ZipLine compares raw text, so only five plain digits can name a row.
  for (const char c : zip) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const std::string_view line = ZipLine(UsZipPlacesCsv(), zip);
  if (line.empty()) return std::nullopt;
  // zip,city,state,lat,lon,tz
  const std::vector<std::string> row = SplitCsvLine(line);
  if (row.size() < 6) return std::nullopt;
  Place place;
  place.kind = PlaceKind::kZip;
  const std::string state = StateName(row[2]);
  // A town such as "Weatherford" would end the title's search early: the
  // zip code stands in for its name.
  const std::string city = HoldsTitleWord(row[1]) ? std::string(zip) : row[1];
  // A "Weatherford" row under zip 12345 reads "12345, Texas" when StateName gives "Texas" for its
  // code.
  place.text = city + ", " + (state.empty() ? row[2] : state);
  place.time_zone = row[5];
  place.state = row[2];
  if (!SetPosition(place, row[3], row[4])) return std::nullopt;
  return place;
}

std::optional<Place> FindForeignStation(std::string_view number) {
  if (number.empty()) return std::nullopt;
  std::optional<Place> found;
  // wmo,region,city,icao,lat,lon,station_name,source,tz: the first row of
  // a number, so the same number always gives the same place.
  ForEachRow(ForeignStationsCsv(), [&](std::string_view line) {
    // The comma makes the whole number match, so "711" does not find a row of "71122".
    if (line.substr(0, number.size() + 1) != std::string(number) + ",") {
      return false;
    }
    const std::vector<std::string> row = SplitCsvLine(line);
    if (row.size() < 9) return false;
    std::string country = row[1];
    // A note in brackets is cut off the country: "Congo (Brazzaville)" becomes "Congo".
    if (const std::size_t mark = country.find(" (");
        mark != std::string::npos) {
      country.resize(mark);
    }
    Place place;
    place.kind = PlaceKind::kForeign;
    place.text = Readable(row[2]) + ", " + country;
    place.icao = row[3];
    place.time_zone = row[8];
    // A row without a valid position is passed over, so the next row of the same number can answer
    // instead.
    if (!SetPosition(place, row[4], row[5])) return false;
    found = std::move(place);
    return true;
  });
  return found;
}

}  // namespace zephlow::companion::bridge
