/*
 * Turns hourly forecasts and sun times into plot coordinates in two stages. The hours to show are
 * first picked and copied into ChartData, with temperatures already converted. LayOutChart then
 * maps them through one linear time axis, so slots, bars, nights and the present-time line agree
 * in x. HourIndexAt reverses that mapping and needs the same ChartData the layout was made from.
 * Hours must come in ascending order; sun times are sorted here.
 */
#include "days/chart_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zephlow::days {
namespace {

constexpr qint64 kHour = 3600;
constexpr int kTickEvery = 3;
constexpr int kMostTemperatureMarks = 6;

double Fahrenheit(double celsius) { return celsius * 9.0 / 5.0 + 32.0; }

// A scale of round steps around [lowest, highest], at most
// kMostTemperatureMarks steps.
void ScaleTemperatures(double lowest, double highest, ChartLayout* layout) {
  // A range under 2 degrees is widened by one degree each way, because the y positions divide by
  // high minus low. A steady 20 becomes 19 to 21.
  if (highest - lowest < 2) {
    lowest -= 1;
    highest += 1;
  }
  constexpr std::array<double, 7> kSteps = {1, 2, 5, 10, 20, 25, 50};
  double step = kSteps.back();
  double low = 0;
  double high = 0;
  // The first step that needs at most six intervals wins. For 3 to 17, step 1 needs 14 intervals,
  // step 2 needs 8 (2 to 18) and step 5 needs 4 (0 to 20), so the marks are 0, 5, 10, 15 and 20.
  for (double candidate : kSteps) {
    low = std::floor(lowest / candidate) * candidate;
    high = std::ceil(highest / candidate) * candidate;
    if ((high - low) / candidate <= kMostTemperatureMarks) {
      step = candidate;
      break;
    }
  }
  low = std::floor(lowest / step) * step;
  high = std::ceil(highest / step) * step;
  layout->temperature_low = low;
  layout->temperature_high = high;
  const QRectF& plot = layout->plot;
  for (double value = low; value <= high + step / 2; value += step) {
    layout->temperature_marks.push_back(
        {plot.bottom() - (value - low) / (high - low) * plot.height(), value});
  }
}

}  // namespace

std::vector<Hour> ChartHours(const std::vector<Hour>& hours, qint64 now_utc) {
  if (hours.empty()) return {};
  std::size_t first = 0;
  // There is no early exit: the last hour already started wins, which relies on ascending times.
  // If now falls in a gap, that is the hour before the gap.
  for (std::size_t i = 0; i < hours.size(); ++i) {
    if (hours[i].time.utc_seconds <= now_utc) first = i;
  }
  // Every hour has passed: the latest ones are still the nearest.
  if (hours.back().time.utc_seconds + kHour <= now_utc) {
    // With 60 hours, all past, first becomes 12 and the last 48 are returned.
    first = hours.size() > static_cast<std::size_t>(kChartHours)
                ? hours.size() - kChartHours
                : 0;
  }
  const std::size_t last =
      std::min(hours.size(), first + static_cast<std::size_t>(kChartHours));
  return {hours.begin() + static_cast<std::ptrdiff_t>(first),
          hours.begin() + static_cast<std::ptrdiff_t>(last)};
}

ChartData ChartDataFor(const DaysModel& model, qint64 now_utc,
                       units::UnitSystem system) {
  ChartData data;
  for (const Hour& hour : ChartHours(model.hours, now_utc)) {
    ChartPoint point;
    point.utc = hour.time.utc_seconds;
    point.local_date = hour.time.LocalDate();
    point.local_hour = hour.time.LocalHour();
    point.local_minute = hour.time.LocalMinute();
    // Converting before the layout puts the round scale steps on the shown units: 20 C enters as
    // 68 for US. A missing temperature stays unset instead of reading as 0.
    if (hour.temperature_c) {
      point.temperature = system == units::UnitSystem::kUs
                              ? Fahrenheit(*hour.temperature_c)
                              : *hour.temperature_c;
    }
    point.precip = hour.precip_chance;
    data.hours.push_back(point);
  }
  // Events outside the charted hours are kept too, since an earlier sunset tells LayOutChart that
  // the chart begins at night.
  for (const Day& day : model.days) {
    if (day.sunrise) data.sun.push_back({day.sunrise->utc_seconds, true});
    if (day.sunset) data.sun.push_back({day.sunset->utc_seconds, false});
  }
  data.now_utc = now_utc;
  return data;
}

ChartLayout LayOutChart(const ChartData& data, const QRectF& plot) {
  ChartLayout layout;
  layout.plot = plot;
  for (int percent : {0, 50, 100}) {
    layout.precip_marks.push_back(
        {plot.bottom() - percent / 100.0 * plot.height(),
         static_cast<double>(percent)});
  }
  // Without hours only the plot and the percent marks are set. Past this point the span is at
  // least 3600 seconds, so x_of cannot divide by zero.
  if (data.hours.empty()) return layout;

  layout.start_utc = data.hours.front().utc;
  layout.end_utc = data.hours.back().utc + kHour;
  const double span = static_cast<double>(layout.end_utc - layout.start_utc);
  const auto x_of = [&](qint64 utc) {
    return plot.left() + static_cast<double>(utc - layout.start_utc) / span *
                             plot.width();
  };

  std::optional<double> lowest;
  std::optional<double> highest;
  for (const ChartPoint& hour : data.hours) {
    if (!hour.temperature) continue;
    lowest = std::min(lowest.value_or(*hour.temperature), *hour.temperature);
    highest = std::max(highest.value_or(*hour.temperature), *hour.temperature);
  }
  if (lowest) ScaleTemperatures(*lowest, *highest, &layout);
  const auto y_of_temperature = [&](double value) {
    return plot.bottom() - (value - layout.temperature_low) /
                               (layout.temperature_high -
                                layout.temperature_low) *
                               plot.height();
  };

  QPolygonF line;
  const ChartPoint* previous = nullptr;
  for (std::size_t i = 0; i < data.hours.size(); ++i) {
    const ChartPoint& hour = data.hours[i];
    const double left = x_of(hour.utc);
    const double right = x_of(hour.utc + kHour);
    const double slot = right - left;
    layout.hour_slots.emplace_back(left, plot.top(), slot, plot.height());

    std::optional<QPointF> point;
    if (hour.temperature) {
      point = QPointF((left + right) / 2, y_of_temperature(*hour.temperature));
    }
    layout.temperature_points.push_back(point);
    // A point joins the line only if its hour starts exactly 3600 seconds after the previous one;
    // otherwise the collected line is stored and a new one begins. A lone point makes no line but
    // remains in temperature_points.
    const bool follows = previous != nullptr && hour.utc - previous->utc == kHour;
    if (!point || !follows) {
      if (line.size() > 1) layout.temperature_lines.push_back(line);
      line.clear();
    }
    if (point) line << *point;

    std::optional<QRectF> bar;
    if (hour.precip) {
      const double height = *hour.precip / 100.0 * plot.height();
      bar = QRectF(left + slot * kBarInset, plot.bottom() - height,
                   slot * (1 - 2 * kBarInset), height);
    }
    // Pushed even when unset, so that slots, points and bars keep the same index as data.hours.
    layout.precip_bars.push_back(bar);

    // Comparing dates instead of looking for hour 0 marks a new day even when its midnight hour is
    // absent. The first charted hour never counts as new.
    const bool new_day =
        previous != nullptr && hour.local_date != previous->local_date;
    if (new_day) layout.day_marks.push_back({left, hour.local_date});
    if (hour.local_hour % kTickEvery == 0 || new_day) {
      layout.ticks.push_back({left, static_cast<int>(i), new_day});
    }
    previous = &hour;
  }
  if (line.size() > 1) layout.temperature_lines.push_back(line);

  std::vector<SunTime> sun = data.sun;
  std::sort(sun.begin(), sun.end(),
            [](const SunTime& a, const SunTime& b) { return a.utc < b.utc; });
  if (!sun.empty()) {
    // Night before the first sunrise, from each sunset to the next sunrise,
    // and after the last sunset.
    std::optional<qint64> night_from;
    // A sunrise as the first event means the chart may open in darkness. In the loop, the earlier
    // of two successive sunsets holds, and a sunrise without an open night is passed over.
    if (sun.front().rise) night_from = layout.start_utc;
    for (const SunTime& event : sun) {
      if (!event.rise && !night_from) {
        night_from = event.utc;
      } else if (event.rise && night_from) {
        // Clipping makes a night that ended before the chart come out with to below from, and it
        // is dropped. On a chart starting at 23:00, a night from 20:00 to 06:00 covers the first
        // seven slots.
        const qint64 from = std::max(*night_from, layout.start_utc);
        const qint64 to = std::min(event.utc, layout.end_utc);
        if (to > from) layout.night_spans.push_back({x_of(from), x_of(to)});
        night_from.reset();
      }
    }
    if (night_from && *night_from < layout.end_utc) {
      layout.night_spans.push_back(
          {x_of(std::max(*night_from, layout.start_utc)), plot.right()});
    }
  }

  if (data.now_utc && *data.now_utc >= layout.start_utc &&
      *data.now_utc <= layout.end_utc) {
    layout.now_x = x_of(*data.now_utc);
  }
  return layout;
}

int HourIndexAt(const ChartLayout& layout, const ChartData& data, double x) {
  const QRectF& plot = layout.plot;
  if (data.hours.empty() || x < plot.left() || x >= plot.right()) return -1;
  const double share = (x - plot.left()) / plot.width();
  const auto utc = layout.start_utc +
                   static_cast<qint64>(std::floor(
                       share * static_cast<double>(layout.end_utc -
                                                   layout.start_utc)));
  // Searched, not calculated from the share, because a missing hour takes up width but has no
  // index. With 48 unbroken hours over a width of 960, x at 50 from the left is 9000 seconds in,
  // which gives index 2.
  for (std::size_t i = 0; i < data.hours.size(); ++i) {
    if (data.hours[i].utc <= utc && utc < data.hours[i].utc + kHour) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace zephlow::days
