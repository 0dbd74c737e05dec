// The 48-hour chart as positions: a pure function from hours and values to
// points and rectangles in a plot area, so the window only draws what this
// computes and a test checks it without a screen.
//
// The x axis is real time: each hour's slot is one 3600-second stretch
// from the hour's start, so a daylight-saving change keeps every slot the
// same width while the ticks and day names follow the place's own clock.
#pragma once

#include <QDate>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "days/days_model.h"
#include "units/units.h"

namespace zephlow::days {

inline constexpr int kChartHours = 48;

// The hours the chart shows: from the hour holding `now_utc` (the first
// hour when `now_utc` comes before it; the last hours when all have
// passed), at most kChartHours of them.
std::vector<Hour> ChartHours(const std::vector<Hour>& hours, qint64 now_utc);

// One hour of the chart, its temperature already in the shown units.
struct ChartPoint {
  qint64 utc = 0;  // the start of the hour
  QDate local_date;
  int local_hour = 0;
  int local_minute = 0;
  std::optional<double> temperature;
  std::optional<int> precip;  // 0 to 100
};

struct SunTime {
  qint64 utc = 0;
  bool rise = false;
};

struct ChartData {
  std::vector<ChartPoint> hours;  // in time order
  std::vector<SunTime> sun;       // any order
  std::optional<qint64> now_utc;
};

// The chart's data from the model: ChartHours, temperatures in the units of
// `system` (degrees F for US, C otherwise), every sunrise and sunset.
ChartData ChartDataFor(const DaysModel& model, qint64 now_utc,
                       units::UnitSystem system);

struct AxisMark {
  double y = 0;
  double value = 0;  // degrees in the shown units, or percent
};

struct HourTick {
  double x = 0;
  int hour_index = 0;
  bool midnight = false;  // the first hour of a new local day
};

struct DayMark {
  double x = 0;
  QDate date;
};

struct NightSpan {
  double from_x = 0;
  double to_x = 0;
};

struct ChartLayout {
  QRectF plot;
  qint64 start_utc = 0;
  qint64 end_utc = 0;
  // The temperature scale (shown units) and its marks; empty without any
  // temperature.
  double temperature_low = 0;
  double temperature_high = 0;
  std::vector<AxisMark> temperature_marks;
  // The precipitation scale, 0 to 100 % over the plot's height.
  std::vector<AxisMark> precip_marks;
  // By hour: its slot (the plot's height), the temperature at the middle
  // of the slot, its bar.
  std::vector<QRectF> hour_slots;
  std::vector<std::optional<QPointF>> temperature_points;
  std::vector<std::optional<QRectF>> precip_bars;
  // The line, broken where an hour has no temperature or is missing.
  std::vector<QPolygonF> temperature_lines;
  std::vector<NightSpan> night_spans;
  std::optional<double> now_x;
  // Every third hour of the place's clock (0, 3, 6 ... 21).
  std::vector<HourTick> ticks;
  // The local midnights.
  std::vector<DayMark> day_marks;
};

// The share of a slot each bar leaves empty on either side.
inline constexpr double kBarInset = 0.15;

ChartLayout LayOutChart(const ChartData& data, const QRectF& plot);

// The hour whose slot holds `x`, or -1 (outside the plot, or a missing
// hour).
int HourIndexAt(const ChartLayout& layout, const ChartData& data, double x);

}  // namespace zephlow::days
