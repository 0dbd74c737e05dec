#include "companion/bridge/days/days_file.h"

#include <charconv>
#include <cstdio>

namespace zephlow::companion::bridge {
namespace {

// The file is written as text, member by member: a week of hours is a
// few hundred values, which a document tree would only copy once more.
class Writer {
 public:
  std::string Take() { return std::move(out_); }

  void Raw(std::string_view text) { out_ += text; }

  // "key": with the indent of `depth`.
  void Key(int depth, std::string_view key) {
    Indent(depth);
    String(key);
    out_ += ": ";
  }

  void String(std::string_view text) {
    out_ += '"';
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out_ += escaped;
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  // The shortest text that reads back as the same double.
  void Number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, result.ptr);
  }
  void Number(long value) { out_ += std::to_string(value); }

  template <typename T>
  void NumberOrNull(const std::optional<T>& value) {
    if (value) {
      Number(static_cast<std::conditional_t<std::is_integral_v<T>, long, T>>(
          *value));
    } else {
      out_ += "null";
    }
  }

  void StringOrNull(const std::optional<std::string>& text) {
    if (text) {
      String(*text);
    } else {
      out_ += "null";
    }
  }

  void Indent(int depth) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth), ' ');
  }

 private:
  std::string out_;
};

std::optional<std::string> SkyWords(const std::optional<Sky>& sky) {
  return sky ? std::optional<std::string>(SkyText(*sky)) : std::nullopt;
}

// A direction only goes with a wind.
std::optional<std::string> DirectionOf(
    const std::optional<std::string>& direction,
    const std::optional<double>& kmh) {
  return direction && kmh ? direction : std::nullopt;
}

std::optional<std::string> SunTime(const DayForecast& day,
                                   const std::optional<int>& minutes) {
  if (!minutes) return std::nullopt;
  return IsoTextWithOffset(day.date, *minutes / 60, *minutes % 60, 0,
                           day.utc_offset_seconds);
}

}  // namespace

std::string DaysFileText(const DaysForecast& forecast, const ZoneClock& clock) {
  Writer w;
  w.Raw("{");
  w.Key(1, "version");
  w.Number(static_cast<long>(kDaysFileVersion));
  w.Raw(",");
  w.Key(1, "place");
  w.String(forecast.place);
  w.Raw(",");
  w.Key(1, "source");
  w.String(forecast.source);
  w.Raw(",");
  w.Key(1, "issued");
  w.String(clock.IsoText(forecast.issued));
  w.Raw(",");
  w.Key(1, "time_zone");
  w.String(clock.zone());
  w.Raw(",");
  w.Key(1, "utc_offset_seconds");
  w.Number(clock.OffsetAt(forecast.issued));
  w.Raw(",");

  w.Key(1, "days");
  w.Raw("[");
  for (std::size_t i = 0; i < forecast.days.size(); ++i) {
    const DayForecast& day = forecast.days[i];
    w.Raw(i == 0 ? "" : ",");
    w.Indent(2);
    w.Raw("{");
    w.Key(3, "date");
    w.String(IsoDateText(day.date));
    w.Raw(",");
    w.Key(3, "sky");
    w.StringOrNull(SkyWords(day.sky));
    w.Raw(",");
    w.Key(3, "high_c");
    w.NumberOrNull(day.high_c);
    w.Raw(",");
    w.Key(3, "low_c");
    w.NumberOrNull(day.low_c);
    w.Raw(",");
    w.Key(3, "precip_chance");
    w.NumberOrNull(day.precip_chance);
    w.Raw(",");
    w.Key(3, "wind_direction");
    w.StringOrNull(DirectionOf(day.wind_direction, day.wind_kmh));
    w.Raw(",");
    w.Key(3, "wind_kmh");
    w.NumberOrNull(day.wind_kmh);
    w.Raw(",");
    w.Key(3, "sunrise");
    w.StringOrNull(SunTime(day, day.sunrise_minutes));
    w.Raw(",");
    w.Key(3, "sunset");
    w.StringOrNull(SunTime(day, day.sunset_minutes));
    w.Indent(2);
    w.Raw("}");
  }
  if (!forecast.days.empty()) w.Indent(1);
  w.Raw("],");

  w.Key(1, "hours");
  w.Raw("[");
  for (std::size_t i = 0; i < forecast.hours.size(); ++i) {
    const HourForecast& hour = forecast.hours[i];
    w.Raw(i == 0 ? "" : ",");
    w.Indent(2);
    w.Raw("{");
    w.Key(3, "time");
    w.String(clock.IsoText(hour.start));
    w.Raw(",");
    w.Key(3, "temperature_c");
    w.NumberOrNull(hour.temperature_c);
    w.Raw(",");
    w.Key(3, "precip_chance");
    w.NumberOrNull(hour.precip_chance);
    w.Raw(",");
    if (hour.sky) {
      w.Key(3, "sky");
      w.String(SkyText(*hour.sky));
      w.Raw(",");
    }
    w.Key(3, "wind_direction");
    w.StringOrNull(DirectionOf(hour.wind_direction, hour.wind_kmh));
    w.Raw(",");
    w.Key(3, "wind_kmh");
    w.NumberOrNull(hour.wind_kmh);
    w.Indent(2);
    w.Raw("}");
  }
  if (!forecast.hours.empty()) w.Indent(1);
  w.Raw("]");
  w.Indent(0);
  w.Raw("}\n");
  return w.Take();
}

}  // namespace zephlow::companion::bridge
