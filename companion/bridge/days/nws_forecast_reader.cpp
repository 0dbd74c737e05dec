/*
 * Reads a grid forecast, or the problem answer sent in its place, in one pass over the JSON text.
 * ReadNwsForecast drives ForecastReader, whose callbacks keep a stack of where they are and fill
 * one RawPeriod at a time. When a period's object closes, Convert turns it into Celsius, km/h and
 * whole percent; after the last callback, Finish decides what kind of answer it was. Temperature,
 * chance and wind may come as plain values or as objects with a unit, and the two forms stay apart
 * until Convert chooses.
 */
#include "companion/bridge/days/nws_forecast_reader.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr double kKmhPerMph = 1.609344;
constexpr double kKmhPerKnot = 1.852;
constexpr double kKmhPerMs = 3.6;

constexpr std::array<std::string_view, 16> kCompassPoints = {
    "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

// "wmoUnit:degC" is "degC".
std::string_view UnitName(std::string_view code) {
  const std::size_t colon = code.find(':');
  return colon == std::string_view::npos ? code : code.substr(colon + 1);
}

// An unknown unit gives nothing, as a guessed one could yield a believable wrong figure. 68 degF
// becomes (68 - 32) * 5 / 9 = 20.
std::optional<double> Celsius(double value, std::string_view unit) {
  if (unit == "degC" || unit == "C") return value;
  if (unit == "degF" || unit == "F") return (value - 32.0) * 5.0 / 9.0;
  if (unit == "K") return value - 273.15;
  return std::nullopt;
}

std::optional<double> Kmh(double value, std::string_view unit) {
  if (unit == "km_h-1" || unit == "km/h" || unit == "kmh") return value;
  if (unit == "m_s-1" || unit == "m/s") return value * kKmhPerMs;
  if (unit == "mi_h-1" || unit == "mph") return value * kKmhPerMph;
  if (unit == "kn" || unit == "kt" || unit == "kts" || unit == "knots") {
    return value * kKmhPerKnot;
  }
  return std::nullopt;
}

// A quantity of the quantitative form: {"unitCode": ..., "value": ...},
// a wind also {"minValue": ..., "maxValue": ...}.
struct Quantity {
  // Set when the object opens, whether or not a value follows.
  bool seen = false;
  std::string unit;
  std::optional<double> value;
  std::optional<double> min_value;
  std::optional<double> max_value;
};

// A period as it comes, before its figures are converted and checked.
struct RawPeriod {
  std::optional<std::string> start;
  std::optional<std::string> end;
  std::optional<bool> daytime;
  std::optional<double> temperature;  // the string form's number
  std::optional<std::string> temperature_unit;
  Quantity temperature_quantity;
  std::optional<double> chance;  // a bare number
  Quantity chance_quantity;
  std::optional<std::string> wind_text;
  std::optional<double> wind_number;
  Quantity wind_quantity;
  std::optional<std::string> direction;
  std::string short_forecast;
};

// Only a missing or unreadable start drops the period, since without it the period belongs to no
// day. Any other bad figure is just left empty.
std::optional<NwsPeriod> Convert(const RawPeriod& raw) {
  const auto start = raw.start ? ParseIsoTime(*raw.start) : std::nullopt;
  if (!start) return std::nullopt;
  NwsPeriod period;
  period.start = *start;
  const auto end = raw.end ? ParseIsoTime(*raw.end) : std::nullopt;
  // An end that is missing or not after the start is replaced by one hour later, so the period
  // always has a length when DaysFromNws compares its end with now.
  period.end = end && *end > *start ? *end : *start + 3600;
  // A period that doesn't say counts as daytime, so its temperature can become a high.
  period.daytime = raw.daytime.value_or(true);

  std::optional<double> celsius;
  // The plain number goes first. Without a unit it is read as Fahrenheit, in line with the US
  // units NwsForecastPath asks for.
  if (raw.temperature) {
    celsius = Celsius(*raw.temperature, raw.temperature_unit.value_or("F"));
  } else if (raw.temperature_quantity.value) {
    celsius = Celsius(*raw.temperature_quantity.value,
                      UnitName(raw.temperature_quantity.unit));
  }
  // Checked after conversion, because the range is in Celsius.
  period.temperature_c = WithinRange(celsius, kTemperatureRangeC);

  std::optional<double> chance =
      raw.chance ? raw.chance : raw.chance_quantity.value;
  // The range is checked before rounding and the cast to int.
  chance = WithinRange(chance, kPercentRange);
  if (chance) {
    if (const auto whole = WholeNumber(*chance)) {
      period.precip_chance = static_cast<int>(*whole);
    }
  }

  // The text form goes first, then a bare number, taken as mph, then the quantity.
  std::optional<double> kmh;
  if (raw.wind_text) {
    kmh = WindTextKmh(*raw.wind_text);
  } else if (raw.wind_number) {
    kmh = *raw.wind_number * kKmhPerMph;
  } else if (raw.wind_quantity.seen) {
    const Quantity& q = raw.wind_quantity;
    // The top of a range is taken, as WindTextKmh does: a minimum of 9 and a maximum of 17 give
    // 17.
    const std::optional<double> value = q.max_value ? q.max_value
                                        : q.value   ? q.value
                                                    : q.min_value;
    if (value) kmh = Kmh(*value, UnitName(q.unit));
  }
  period.wind_kmh = WithinRange(kmh, kWindRangeKmh);
  if (raw.direction) period.wind_direction = CompassDirection(*raw.direction);
  period.short_forecast = raw.short_forecast;
  return period;
}

// Reads a grid forecast as it streams past (nlohmann's SAX interface),
// keeping only what a period needs: a week of hours is some 80 KB, most of
// it icons, texts and figures the days do not show, which a whole
// document tree would hold for nothing.
class ForecastReader : public nlohmann::json_sax<Json> {
 public:
  // Call once, after parsing: it moves the collected forecast out.
  NwsForecastAnswer Finish(bool parsed) {
    NwsForecastAnswer answer;
    // A body that is broken, or is valid JSON but not an object, leaves the answer's kind at its
    // default.
    if (!parsed || !top_object_) return answer;
    const bool problem_type =
        type_ && type_->find("/problems/") != std::string::npos;
    const bool error_status = status_ && *status_ >= 400 && title_;
    // Properties mark a forecast, so an answer that has them is never taken for a problem. An
    // error status counts only together with a title.
    if (!has_properties_ && (problem_type || error_status)) {
      answer.kind = NwsAnswer::kProblem;
      // Reduces the type to its last path segment: one ending in "/problems/NoGrid/" gives
      // "NoGrid".
      std::string name = type_.value_or("");
      while (!name.empty() && name.back() == '/') name.pop_back();
      if (const std::size_t slash = name.rfind('/');
          slash != std::string::npos) {
        name.erase(0, slash + 1);
      }
      // "about:blank" is the standard's type for a problem without one of its own, so the title
      // says more.
      if (name.empty() || name == "about:blank") {
        name = title_.value_or("a problem answer");
      }
      answer.problem = name;
      return answer;
    }
    // The array must be there, but may be empty: that is a forecast without periods.
    if (!has_periods_) return answer;
    answer.kind = NwsAnswer::kForecast;
    // The update time is preferred; the time of generation serves when it is missing or
    // unreadable.
    for (const std::optional<std::string>* text :
         {&update_time_, &generated_at_}) {
      if (!*text) continue;
      if (const auto when = ParseIsoTime(**text)) {
        forecast_.issued = *when;
        break;
      }
    }
    answer.forecast = std::move(forecast_);
    return answer;
  }

  // A null leaves its field empty, just like a missing member. Returning true lets the parse go
  // on.
  bool null() override { return true; }
  bool boolean(bool value) override {
    if (Where() == kPeriod && key_ == "isDaytime") period_.daytime = value;
    return true;
  }
  // Whole and fractional numbers all go through Number as double, so 70 and 70.0 are read alike.
  bool number_integer(number_integer_t value) override {
    return Number(static_cast<double>(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Number(static_cast<double>(value));
  }
  bool number_float(number_float_t value, const string_t&) override {
    return Number(value);
  }
  bool string(string_t& value) override {
    switch (Where()) {
      case kTop:
        if (key_ == "type") type_ = value;
        if (key_ == "title") title_ = value;
        break;
      case kProperties:
        if (key_ == "updateTime") update_time_ = value;
        if (key_ == "generatedAt") generated_at_ = value;
        break;
      case kPeriod:
        if (key_ == "startTime") {
          period_.start = value;
        } else if (key_ == "endTime") {
          period_.end = value;
        } else if (key_ == "temperatureUnit") {
          period_.temperature_unit = value;
        } else if (key_ == "windSpeed") {
          period_.wind_text = value;
        } else if (key_ == "windDirection") {
          period_.direction = value;
        } else if (key_ == "shortForecast") {
          period_.short_forecast = value;
        }
        break;
      case kQuantity:
        if (key_ == "unitCode") quantity_->unit = value;
        break;
      default:
        break;
    }
    return true;
  }
  bool binary(binary_t&) override { return true; }
  bool key(string_t& value) override {
    // Holds the latest key at any depth, so it means something only together with Where().
    key_ = value;
    return true;
  }
  bool start_object(std::size_t) override {
    // Unknown objects get a frame too. It keeps the pops in step, and everything inside them is
    // ignored, even names that would match elsewhere.
    Place place = kIgnored;
    if (frames_.empty()) {
      place = kTop;
      top_object_ = true;
    } else if (Where() == kTop && key_ == "properties") {
      place = kProperties;
      has_properties_ = true;
    } else if (Where() == kPeriods) {
      place = kPeriod;
      // Starts afresh, so a figure missing here can't be carried over from the period before.
      period_ = RawPeriod{};
    } else if (Where() == kPeriod) {
      // Points into period_, which is a member and is reset in place, so the pointer holds until
      // the object closes.
      quantity_ = key_ == "temperature" ? &period_.temperature_quantity
                  : key_ == "probabilityOfPrecipitation"
                      ? &period_.chance_quantity
                  : key_ == "windSpeed" ? &period_.wind_quantity
                                        : nullptr;
      if (quantity_ != nullptr) {
        quantity_->seen = true;
        place = kQuantity;
      }
    }
    frames_.push_back(place);
    return true;
  }
  bool end_object() override {
    // Converted only once the object is complete, since members come in any order and a unit may
    // follow its number.
    if (Where() == kPeriod) {
      if (auto period = Convert(period_)) {
        forecast_.periods.push_back(std::move(*period));
      }
    }
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    // Only the "periods" array directly inside the properties counts; any other is skipped whole.
    const bool periods = Where() == kProperties && key_ == "periods";
    if (periods) has_periods_ = true;
    frames_.push_back(periods ? kPeriods : kIgnored);
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception&) override {
    // Stops the parse and makes sax_parse return false, which Finish gets as `parsed`.
    return false;
  }

 private:
  enum Place { kTop, kProperties, kPeriods, kPeriod, kQuantity, kIgnored };

  // Outside any object or array there is nothing to keep, so a bare top-level value is ignored.
  Place Where() const { return frames_.empty() ? kIgnored : frames_.back(); }

  bool Number(double value) {
    switch (Where()) {
      case kTop:
        if (key_ == "status") status_ = value;
        break;
      case kPeriod:
        if (key_ == "temperature") period_.temperature = value;
        if (key_ == "probabilityOfPrecipitation") period_.chance = value;
        if (key_ == "windSpeed") period_.wind_number = value;
        break;
      case kQuantity:
        if (key_ == "value") quantity_->value = value;
        if (key_ == "minValue") quantity_->min_value = value;
        if (key_ == "maxValue") quantity_->max_value = value;
        break;
      default:
        break;
    }
    return true;
  }

  // One entry for each object or array now open, the innermost last.
  std::vector<Place> frames_;
  std::string key_;
  bool top_object_ = false;
  bool has_properties_ = false;
  bool has_periods_ = false;
  std::optional<std::string> type_, title_, update_time_, generated_at_;
  std::optional<double> status_;
  RawPeriod period_;
  // Read only while a kQuantity frame is on top, which start_object pushes only after setting it.
  Quantity* quantity_ = nullptr;
  NwsForecast forecast_;
};

}  // namespace

std::string NwsForecastPath(std::string_view office, int x, int y,
                            bool hourly) {
  // An empty path tells the caller that these can't name a grid.
  if (office.empty() || office.size() > 4 || x < 0 || y < 0 || x > 9999 ||
      y > 9999) {
    return {};
  }
  // Capitals and digits only, so the office can't bring a slash or a question mark into the path.
  for (const char c : office) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return {};
  }
  // "LOT", 76 and 73 with hourly set give "/gridpoints/LOT/76,73/forecast/hourly?units=us".
  return "/gridpoints/" + std::string(office) + "/" + std::to_string(x) + "," +
         std::to_string(y) +
         (hourly ? "/forecast/hourly?units=us" : "/forecast?units=us");
}

// "10 to 15 mph" keeps 15 and gives 15 * 1.609344, about 24.1 km/h.
std::optional<double> WindTextKmh(std::string_view text) {
  // The numbers of the text, the largest kept; then its unit.
  std::optional<double> largest;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] >= '0' && text[at] <= '9') {
      double value = 0;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        // Gives up on the whole text before a long run of digits can grow without bound.
        if (value > 1e6) return std::nullopt;
        ++at;
      }
      // A point counts as a decimal only with a digit after it, so one that ends a sentence just
      // ends the number.
      if (at + 1 < text.size() && text[at] == '.' && text[at + 1] >= '0' &&
          text[at + 1] <= '9') {
        // Each further digit weighs a tenth of the one before: "7.5" is 7 + 5 * 0.1.
        double scale = 0.1;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';
             ++at) {
          value += (text[at] - '0') * scale;
          scale /= 10;
        }
      }
      if (!largest || value > *largest) largest = value;
    } else {
      ++at;
    }
  }
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Calm is a real wind of 0, not a missing one. Any other text without digits gives nothing.
  if (!largest) {
    if (lower.find("calm") != std::string::npos) return 0.0;
    return std::nullopt;
  }
  if (lower.find("km/h") != std::string::npos ||
      lower.find("kph") != std::string::npos) {
    return *largest;
  }
  if (lower.find("kt") != std::string::npos ||
      lower.find("knot") != std::string::npos) {
    return *largest * kKmhPerKnot;
  }
  if (lower.find("m/s") != std::string::npos) return *largest * kKmhPerMs;
  return *largest * kKmhPerMph;  // "mph", the service's US units
}

// Takes either case and returns capitals. The whole text has to match, so "South" or "VAR" gives
// nothing.
std::optional<std::string> CompassDirection(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string_view point : kCompassPoints) {
    if (upper == point) return upper;
  }
  return std::nullopt;
}

NwsForecastAnswer ReadNwsForecast(std::string_view body) {
  ForecastReader reader;
  // Strict parsing also fails on anything but white space after the JSON value.
  const bool parsed = Json::sax_parse(body.begin(), body.end(), &reader,
                                      nlohmann::json::input_format_t::json,
                                      /*strict=*/true);
  return reader.Finish(parsed);
}

}  // namespace zephlow::companion::bridge
