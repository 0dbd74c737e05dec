// The 48-hour chart, drawn with QPainter over ChartLayout: the temperature
// line, the precipitation bars on their own 0-100 % scale, the night
// shaded, the "now" line, a tick every third hour and the day names at
// midnight. Pointing at an hour shows its values in a tool tip; with the
// focus, Left and Right step through the hours and the chart's name tells
// the hour. Its accessible description sums up the 48 hours.
#pragma once

#include <QWidget>
#include <vector>

#include "days/chart_geometry.h"
#include "days/days_model.h"
#include "units/units.h"

namespace zephlow::days {

class DaysChart : public QWidget {
  Q_OBJECT

 public:
  explicit DaysChart(QWidget* parent = nullptr);

  // `hours` as ChartHours gave them; `chart_data` their chart data.
  void SetHours(std::vector<Hour> hours, ChartData chart_data,
                units::UnitSystem system);

  const ChartData& Data() const { return data_; }
  const std::vector<Hour>& Hours() const { return hours_; }
  // The plot area for the widget's size, and the layout in it.
  QRectF PlotRect() const;
  ChartLayout Layout() const;
  // The hour stepped to or pointed at, or -1.
  int CurrentHour() const { return current_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetCurrent(int hour);
  void UpdateName();

  std::vector<Hour> hours_;
  ChartData data_;
  units::UnitSystem system_ = units::UnitSystem::kUs;
  int current_ = -1;
};

}  // namespace zephlow::days
