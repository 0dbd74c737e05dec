/*
 * Paints the forecast's hours as a chart and keeps one current hour, which the mouse and the
 * keyboard share. SetHours stores the hours, their chart data and the units; painting, tool tips
 * and mouse moves each work out the layout again from that data and the present size, so no stored
 * geometry can go stale after a resize. The input handlers turn a key or a position into an hour
 * index for SetCurrent, which renames the chart and asks for a repaint. An index found in the
 * chart data is used directly on hours_, so both must hold the same hours in the same order.
 */
#include "days/days_chart.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "days/days_texts.h"
#include "platform/twips.h"

namespace zephlow::days {
namespace {

constexpr int kMargin = 6;
constexpr double kDotRadius = 2.0;
constexpr char kChartName[] = "Hourly chart";

// The chart's colours over the desktop's palette: darker inks on a light
// one, lighter on a dark one, each readable over the base colour.
struct ChartColours {
  QColor base, text, dim, grid, frame, night, temperature, precip, now, hover;

  explicit ChartColours(const QPalette& palette) {
    base = palette.color(QPalette::Base);
    text = palette.color(QPalette::Text);
    // Lightness runs from 0 to 255, so the palette's own base colour decides: 30 takes the inks
    // for a dark base, 240 those for a light one.
    const bool dark = base.lightness() < 128;
    dim = text;
    dim.setAlphaF(0.7);
    grid = text;
    grid.setAlphaF(0.12);
    frame = palette.color(QPalette::Mid);
    // The fourth number is the alpha out of 255: 22 is about 9 %, a mere tint, so the hour
    // highlight painted over the night still shows.
    night = dark ? QColor(255, 255, 255, 22) : QColor(40, 50, 90, 28);
    temperature = dark ? QColor(255, 128, 96) : QColor(192, 57, 43);
    precip = dark ? QColor(90, 169, 255, 150) : QColor(41, 121, 200, 120);
    now = dark ? QColor(120, 220, 140) : QColor(30, 130, 60);
    hover = palette.color(QPalette::Highlight);
    hover.setAlphaF(0.25);
  }
};

// Takes an axis value back to Celsius, which TemperatureText is then given together with the unit
// system. A US mark of 50 becomes (50 - 32) * 5 / 9 = 10; other units pass through unchanged.
double ToCelsius(double shown, units::UnitSystem system) {
  return system == units::UnitSystem::kUs ? (shown - 32.0) * 5.0 / 9.0 : shown;
}

QString AxisTemperature(double shown, units::UnitSystem system) {
  return QString::fromStdString(
      units::TemperatureText(ToCelsius(shown, system), system));
}

}  // namespace

DaysChart::DaysChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DaysChart"));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends move events only while a button is held, and pointing at an hour
  // would not make it current.
  setMouseTracking(true);
  // The size hints, the plot's margins and the labels are all measured in this font.
  setFont(platform::DesignFont(8.25));
  setAccessibleName(QString::fromLatin1(kChartName));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DaysChart::SetHours(std::vector<Hour> hours, ChartData chart_data,
                         units::UnitSystem system) {
  hours_ = std::move(hours);
  data_ = std::move(chart_data);
  system_ = system;
  // An index into the former hours could name another hour now or lie past the end.
  current_ = -1;
  setAccessibleDescription(ChartSummary(hours_, system_));
  // Called directly because SetCurrent(-1) returns early when no hour was current, and new hours
  // need the repaint in any case.
  UpdateName();
  update();
}

QSize DaysChart::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {360, metrics.height() * 4 + 120};
}

QSize DaysChart::sizeHint() const {
  const QFontMetrics metrics(font());
  return {720, metrics.height() * 4 + 180};
}

QRectF DaysChart::PlotRect() const {
  const QFontMetrics metrics(font());
  // The side margins are measured from sample labels, so they grow with the font and hold the
  // scales' text beside the plot.
  const int left = kMargin + metrics.horizontalAdvance(QStringLiteral("-100 F")) + 4;
  const int right = kMargin + metrics.horizontalAdvance(QStringLiteral("100%")) + 4;
  const int top = kMargin + metrics.height() + kMargin;
  // Two rows of text go below the plot: the clock labels, then the day names.
  const int bottom = kMargin + 2 * metrics.height() + 4;
  // A widget smaller than its margins still gets a plot one pixel wide and high, never an empty or
  // negative one.
  return QRectF(left, top, std::max(1, width() - left - right),
                std::max(1, height() - top - bottom));
}

ChartLayout DaysChart::Layout() const { return LayOutChart(data_, PlotRect()); }

void DaysChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ChartColours colours(palette());
  painter.fillRect(rect(), colours.base);
  const ChartLayout layout = Layout();
  const QRectF& plot = layout.plot;
  const QFontMetrics metrics(font());
  painter.setFont(font());

  // The legend, above the plot.
  {
    int x = static_cast<int>(plot.left());
    const int y = kMargin;
    const int mid = y + metrics.height() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.temperature, 2));
    painter.drawLine(x, mid, x + 16, mid);
    x += 20;
    painter.setPen(colours.text);
    const QString temperature = QStringLiteral("Temperature");
    painter.drawText(x, y + metrics.ascent(), temperature);
    x += metrics.horizontalAdvance(temperature) + 14;
    painter.fillRect(QRect(x, y + 2, 10, metrics.height() - 4), colours.precip);
    x += 14;
    const QString precip = QStringLiteral("Chance of precipitation");
    painter.drawText(x, y + metrics.ascent(), precip);
    x += metrics.horizontalAdvance(precip) + 14;
    // The night tint is close to the base colour, so its swatch gets an outline to be seen at all.
    painter.fillRect(QRect(x, y + 2, 10, metrics.height() - 4), colours.night);
    painter.setPen(colours.frame);
    painter.drawRect(QRect(x, y + 2, 10, metrics.height() - 4));
    x += 14;
    painter.setPen(colours.text);
    painter.drawText(x, y + metrics.ascent(), QStringLiteral("Night"));
  }

  // Without hours the chart ends at the legend and this text; the scales, ticks and curve are not
  // drawn.
  if (hours_.empty()) {
    painter.setPen(colours.dim);
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No hourly forecast"));
    return;
  }

  // Filled areas and straight lines get hard edges this way; smoothing comes back for the
  // temperature curve.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const NightSpan& night : layout.night_spans) {
    painter.fillRect(QRectF(night.from_x, plot.top(), night.to_x - night.from_x,
                            plot.height()),
                     colours.night);
  }
  if (current_ >= 0 && current_ < static_cast<int>(layout.hour_slots.size())) {
    painter.fillRect(layout.hour_slots[current_], colours.hover);
  }

  // The temperature scale on the left, its grid across.
  for (const AxisMark& mark : layout.temperature_marks) {
    painter.setPen(colours.grid);
    painter.drawLine(QPointF(plot.left(), mark.y), QPointF(plot.right(), mark.y));
    painter.setPen(colours.dim);
    // The box is centred on the mark: with a text height of 16 and a mark at y = 100 it runs from
    // 92 to 108, and the text ends 4 pixels short of the plot.
    painter.drawText(QRectF(0, mark.y - metrics.height() / 2.0, plot.left() - 4,
                            metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter,
                     AxisTemperature(mark.value, system_));
  }
  // The precipitation scale on the right.
  for (const AxisMark& mark : layout.precip_marks) {
    painter.setPen(colours.dim);
    painter.drawText(QRectF(plot.right() + 4, mark.y - metrics.height() / 2.0,
                            width() - plot.right() - 4, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     PercentText(static_cast<int>(mark.value)));
  }

  for (const auto& bar : layout.precip_bars) {
    if (bar && bar->height() > 0) painter.fillRect(*bar, colours.precip);
  }

  // Ticks below the plot: every third hour, labelled where there is room;
  // a line through the plot and the day's name at each midnight.
  const int label_width = metrics.horizontalAdvance(QStringLiteral("12 PM")) + 6;
  // Pixels per hour. The span counts as at least one hour, so equal start and end times cannot
  // cause a division by zero.
  const double hour_width = plot.width() / std::max<double>(
      1.0, (layout.end_utc - layout.start_utc) / 3600.0);
  // With 480 pixels for 48 hours an hour is 10 wide and three are 30; a label width of 40 does not
  // fit, so only every sixth hour is labelled.
  const int label_every = hour_width * 3 >= label_width ? 3 : 6;
  const double label_top = plot.bottom() + 3;
  // A label that would run into the one before it (two hours apart at a
  // switch to summer time) is left out.
  double labels_end = -1e9;
  for (const HourTick& tick : layout.ticks) {
    const ChartPoint& hour = data_.hours[tick.hour_index];
    painter.setPen(tick.midnight ? colours.dim : colours.grid);
    if (tick.midnight) {
      painter.drawLine(QPointF(tick.x, plot.top()), QPointF(tick.x, plot.bottom() + 3));
    } else {
      painter.drawLine(QPointF(tick.x, plot.bottom()), QPointF(tick.x, plot.bottom() + 3));
    }
    // The tick itself is already drawn. With labels every 6 hours, 9 o'clock keeps a bare tick (9
    // % 6 = 3) and 18 o'clock goes on to its label; a midnight always goes on.
    if (hour.local_hour % label_every != 0 && !tick.midnight) continue;
    const QString label = ClockText(hour.local_hour, hour.local_minute);
    // Half the label plus 3 pixels of air, which keeps neighbouring labels at least 6 pixels
    // apart.
    const double half = metrics.horizontalAdvance(label) / 2.0 + 3;
    // Within the plot's width: the scales' lowest labels stand beside it.
    if (tick.x - half < plot.left() || tick.x + half > plot.right() ||
        tick.x - half < labels_end) {
      continue;
    }
    // Moved only for a label that is drawn, so one left out does not push away the next.
    labels_end = tick.x + half;
    painter.setPen(colours.dim);
    painter.drawText(QRectF(tick.x - half, label_top, 2 * half, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, label);
  }
  // The day names in full ink, the hours dimmed.
  painter.setPen(colours.text);
  for (const DayMark& day : layout.day_marks) {
    const QString name = ShortWeekdayName(day.date) + QLatin1Char(' ') +
                         QString::number(day.date.day());
    const int name_width = metrics.horizontalAdvance(name);
    const double left = std::clamp(day.x - name_width / 2.0, 0.0,
                                   width() - static_cast<double>(name_width));
    // Drawing text at a point places its baseline there, hence the ascent on top of the full row
    // taken by the clock labels.
    painter.drawText(QPointF(left, label_top + metrics.height() + metrics.ascent()),
                     name);
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.temperature, 2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  for (const QPolygonF& line : layout.temperature_lines) painter.drawPolyline(line);
  painter.setBrush(colours.temperature);
  // With the line's pen still set, each dot would gain an outline and grow beyond kDotRadius.
  painter.setPen(Qt::NoPen);
  for (const auto& point : layout.temperature_points) {
    if (point) painter.drawEllipse(*point, kDotRadius, kDotRadius);
  }
  // The frame below is drawn with drawRect, which would fill the whole plot with the dots' colour
  // if the brush stayed set.
  painter.setBrush(Qt::NoBrush);

  if (layout.now_x) {
    QPen pen(colours.now, 1.5, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(QPointF(*layout.now_x, plot.top()),
                     QPointF(*layout.now_x, plot.bottom()));
    painter.setPen(colours.now);
    painter.drawText(QPointF(*layout.now_x + 3, plot.top() + metrics.ascent()),
                     QStringLiteral("Now"));
  }

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(colours.frame);
  painter.drawRect(plot);
  if (hasFocus()) {
    QPen focus(palette().color(QPalette::Highlight), 2);
    painter.setPen(focus);
    // The 2-pixel pen is centred on its path, so a path 1 pixel inside the edge keeps the full
    // stroke within the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

bool DaysChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // The hour comes from the pointer, not from current_, so the tip is right even after the
    // keyboard has moved the current hour.
    const int hour = HourIndexAt(Layout(), data_, help->pos().x());
    if (hour < 0) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), HourLine(hours_[hour], system_),
                         this);
    }
    return true;
  }
  return QWidget::event(event);
}

// With no current hour, Left and Right both start at hour 0. After that they stop at the ends: of
// 48 hours, Right on 47 stays on 47.
void DaysChart::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(hours_.size());
  int to = current_;
  switch (event->key()) {
    case Qt::Key_Left:
      to = current_ < 0 ? 0 : std::max(0, current_ - 1);
      break;
    case Qt::Key_Right:
      to = current_ < 0 ? 0 : std::min(count - 1, current_ + 1);
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Without hours End would give -1 and Home 0, neither of them an hour to stand on, so nothing is
  // set.
  if (count > 0) SetCurrent(to);
}

void DaysChart::mouseMoveEvent(QMouseEvent* event) {
  // A position outside the hours gives a negative index, which clears the current hour. A move
  // also replaces an hour chosen by keyboard.
  SetCurrent(HourIndexAt(Layout(), data_, event->position().x()));
  QWidget::mouseMoveEvent(event);
}

void DaysChart::leaveEvent(QEvent* event) {
  // With the focus, the hour stays when the pointer leaves, so the arrow keys go on from it.
  if (!hasFocus()) SetCurrent(-1);
  QWidget::leaveEvent(event);
}

void DaysChart::focusOutEvent(QFocusEvent* event) {
  SetCurrent(-1);
  QWidget::focusOutEvent(event);
}

void DaysChart::SetCurrent(int hour) {
  // Moves within one hour end here and cost neither a repaint nor a new accessible name.
  if (hour == current_) return;
  current_ = hour;
  UpdateName();
  update();
}

void DaysChart::UpdateName() {
  // The focused chart names the hour it stands on, which a screen reader
  // then speaks.
  QString name = QString::fromLatin1(kChartName);
  if (current_ >= 0 && current_ < static_cast<int>(hours_.size())) {
    name += QStringLiteral(": ") + HourLine(hours_[current_], system_);
  }
  setAccessibleName(name);
}

}  // namespace zephlow::days
