// The chart's geometry on its own: hours and values to positions, worked
// by hand for small plots (100 px an hour) and for the fixtures' 48 hours
// on a 480 px plot (10 px an hour).
#include <QtTest>

#include "days/chart_geometry.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

constexpr qint64 kT0 = 1797868800;  // 2026-12-21T16:00:00Z, 10 AM in Chicago
constexpr qint64 kHour = 3600;

ChartPoint Point(qint64 utc, std::optional<double> temperature,
                 std::optional<int> precip, int local_hour = 10,
                 QDate date = QDate(2026, 12, 21)) {
  ChartPoint point;
  point.utc = utc;
  point.local_hour = local_hour;
  point.local_date = date;
  point.temperature = temperature;
  point.precip = precip;
  return point;
}

QList<double> Xs(const std::vector<HourTick>& ticks) {
  QList<double> xs;
  for (const HourTick& tick : ticks) xs << tick.x;
  return xs;
}

bool Near(double a, double b) { return std::abs(a - b) < 0.01; }

class ChartGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void pointsBarsAndScale() {
    ChartData data;
    data.hours = {Point(kT0, 10, 0), Point(kT0 + kHour, 20, 50),
                  Point(kT0 + 2 * kHour, 15, 100),
                  Point(kT0 + 3 * kHour, 12, std::nullopt)};
    const ChartLayout layout = LayOutChart(data, QRectF(0, 0, 400, 100));
    // 10 to 20 in steps of 2 (steps of 1 would be ten).
    QCOMPARE(layout.temperature_low, 10.0);
    QCOMPARE(layout.temperature_high, 20.0);
    QList<double> marks;
    QList<double> mark_ys;
    for (const AxisMark& mark : layout.temperature_marks) {
      marks << mark.value;
      mark_ys << mark.y;
    }
    QCOMPARE(marks, (QList<double>{10, 12, 14, 16, 18, 20}));
    QCOMPARE(mark_ys, (QList<double>{100, 80, 60, 40, 20, 0}));

    QCOMPARE(layout.temperature_points.size(), std::size_t{4});
    QCOMPARE(*layout.temperature_points[0], QPointF(50, 100));
    QCOMPARE(*layout.temperature_points[1], QPointF(150, 0));
    QCOMPARE(*layout.temperature_points[2], QPointF(250, 50));
    QCOMPARE(*layout.temperature_points[3], QPointF(350, 80));
    QCOMPARE(layout.temperature_lines.size(), std::size_t{1});
    QCOMPARE(layout.temperature_lines[0].size(), 4);

    // Bars on their own 0-100 % scale, 15 px in from either side of a slot.
    QCOMPARE(*layout.precip_bars[0], QRectF(15, 100, 70, 0));
    QCOMPARE(*layout.precip_bars[1], QRectF(115, 50, 70, 50));
    QCOMPARE(*layout.precip_bars[2], QRectF(215, 0, 70, 100));
    QVERIFY(!layout.precip_bars[3]);
    QList<double> precip_ys;
    for (const AxisMark& mark : layout.precip_marks) precip_ys << mark.y;
    QCOMPARE(precip_ys, (QList<double>{100, 50, 0}));
    QCOMPARE(layout.hour_slots[2], QRectF(200, 0, 100, 100));
  }

  void missingHoursAndValuesBreakTheLine() {
    ChartData data;
    data.hours = {Point(kT0, 0, 10), Point(kT0 + kHour, std::nullopt, 20),
                  Point(kT0 + 2 * kHour, 4, 30),
                  // the hour at +3 h is missing
                  Point(kT0 + 4 * kHour, 6, 40), Point(kT0 + 5 * kHour, 8, 50)};
    const ChartLayout layout = LayOutChart(data, QRectF(0, 0, 600, 80));
    QVERIFY(!layout.temperature_points[1]);
    QCOMPARE(layout.temperature_lines.size(), std::size_t{1});
    QCOMPARE(layout.temperature_lines[0].size(), 2);
    QCOMPARE(layout.temperature_lines[0][0].x(), 450.0);
    QCOMPARE(layout.temperature_lines[0][1].x(), 550.0);
    // A lone point keeps its place for its dot.
    QCOMPARE(layout.temperature_points[2]->x(), 250.0);

    QCOMPARE(HourIndexAt(layout, data, 0), 0);
    QCOMPARE(HourIndexAt(layout, data, 99.9), 0);
    QCOMPARE(HourIndexAt(layout, data, 100), 1);
    QCOMPARE(HourIndexAt(layout, data, 350), -1);  // the missing hour
    QCOMPARE(HourIndexAt(layout, data, 450), 3);
    QCOMPARE(HourIndexAt(layout, data, 599), 4);
    QCOMPARE(HourIndexAt(layout, data, 600), -1);
    QCOMPARE(HourIndexAt(layout, data, -1), -1);
  }

  void aFlatDayStillHasAScale() {
    ChartData data;
    data.hours = {Point(kT0, 7, 0), Point(kT0 + kHour, 7, 0)};
    const ChartLayout layout = LayOutChart(data, QRectF(0, 0, 200, 100));
    QCOMPARE(layout.temperature_low, 6.0);
    QCOMPARE(layout.temperature_high, 8.0);
    QCOMPARE(layout.temperature_points[0]->y(), 50.0);

    ChartData none;
    none.hours = {Point(kT0, std::nullopt, 40)};
    const ChartLayout dry = LayOutChart(none, QRectF(0, 0, 200, 100));
    QVERIFY(dry.temperature_marks.empty());
    QVERIFY(dry.temperature_lines.empty());
    QCOMPARE(*dry.precip_bars[0], QRectF(30, 60, 140, 40));
  }

  // London, 28 March 2026 10:00 GMT onwards: at 01:00 GMT on the 29th the
  // clocks go to 02:00 BST. Every slot stays 10 px; the ticks follow the
  // place's clock, so 00:00 GMT and 03:00 BST stand two hours apart.
  void ticksDayNamesAndNightAcrossTheSwitch() {
    const DaysModel model = FixtureModel("dst-london.json");
    const qint64 now = Utc("2026-03-28T10:20:00+00:00");
    const ChartData data = ChartDataFor(model, now, units::UnitSystem::kUk);
    QCOMPARE(data.hours.size(), std::size_t{48});
    const ChartLayout layout = LayOutChart(data, QRectF(40, 20, 480, 200));

    const QList<double> hours = {2,  5,  8,  11, 14, 16, 19, 22,
                                 25, 28, 31, 34, 37, 40, 43, 46};
    QList<double> expected;
    for (double hour : hours) expected << 40 + hour * 10;
    QCOMPARE(Xs(layout.ticks), expected);
    QList<int> local_hours;
    QList<bool> midnights;
    for (const HourTick& tick : layout.ticks) {
      local_hours << data.hours[tick.hour_index].local_hour;
      midnights << tick.midnight;
    }
    QCOMPARE(local_hours, (QList<int>{12, 15, 18, 21, 0, 3, 6, 9, 12, 15, 18,
                                      21, 0, 3, 6, 9}));
    QCOMPARE(midnights.count(true), 2);
    QVERIFY(midnights[4] && midnights[12]);

    QCOMPARE(layout.day_marks.size(), std::size_t{2});
    QCOMPARE(layout.day_marks[0].x, 180.0);
    QCOMPARE(layout.day_marks[0].date, QDate(2026, 3, 29));
    QCOMPARE(layout.day_marks[1].x, 410.0);
    QCOMPARE(layout.day_marks[1].date, QDate(2026, 3, 30));

    // Sunset 18:30 GMT, sunrise 06:43 BST (05:43 GMT), sunset 19:32 BST,
    // sunrise 06:41 BST: 8.5 h, 19 h 43 min, 32 h 32 min and 43 h 41 min in.
    QCOMPARE(layout.night_spans.size(), std::size_t{2});
    QVERIFY(Near(layout.night_spans[0].from_x, 40 + 85));
    QVERIFY(Near(layout.night_spans[0].to_x, 40 + 197.1667));
    QVERIFY(Near(layout.night_spans[1].from_x, 40 + 325.3333));
    QVERIFY(Near(layout.night_spans[1].to_x, 40 + 436.8333));

    QVERIFY(layout.now_x);
    QVERIFY(Near(*layout.now_x, 40 + 3.3333));
  }

  // A zone that leaves out its midnight: the day begins at 1 AM, and its
  // name stands there.
  void aDayWithoutMidnight() {
    ChartData data;
    data.hours = {Point(kT0, 1, 0, 22, QDate(2026, 10, 3)),
                  Point(kT0 + kHour, 1, 0, 23, QDate(2026, 10, 3)),
                  Point(kT0 + 2 * kHour, 1, 0, 1, QDate(2026, 10, 4)),
                  Point(kT0 + 3 * kHour, 1, 0, 2, QDate(2026, 10, 4))};
    const ChartLayout layout = LayOutChart(data, QRectF(0, 0, 400, 100));
    QCOMPARE(layout.day_marks.size(), std::size_t{1});
    QCOMPARE(layout.day_marks[0].x, 200.0);
    QCOMPARE(Xs(layout.ticks), (QList<double>{200}));
    QVERIFY(layout.ticks[0].midnight);
  }

  void nightWithoutASunrise() {
    ChartData data;
    data.hours = {Point(kT0, 1, 0), Point(kT0 + kHour, 1, 0),
                  Point(kT0 + 2 * kHour, 1, 0), Point(kT0 + 3 * kHour, 1, 0)};
    data.sun = {{kT0 + kHour + 1800, false}};
    ChartLayout layout = LayOutChart(data, QRectF(0, 0, 400, 100));
    QCOMPARE(layout.night_spans.size(), std::size_t{1});
    QCOMPARE(layout.night_spans[0].from_x, 150.0);
    QCOMPARE(layout.night_spans[0].to_x, 400.0);

    // Before the first sunrise it is night.
    data.sun = {{kT0 + kHour, true}, {kT0 + 3 * kHour, false}};
    layout = LayOutChart(data, QRectF(0, 0, 400, 100));
    QCOMPARE(layout.night_spans.size(), std::size_t{2});
    QCOMPARE(layout.night_spans[0].from_x, 0.0);
    QCOMPARE(layout.night_spans[0].to_x, 100.0);
    QCOMPARE(layout.night_spans[1].from_x, 300.0);

    data.sun.clear();
    QVERIFY(LayOutChart(data, QRectF(0, 0, 400, 100)).night_spans.empty());
    // A "now" outside the hours draws no line.
    data.now_utc = kT0 - 1;
    QVERIFY(!LayOutChart(data, QRectF(0, 0, 400, 100)).now_x);
  }

  void theHoursFromNow_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("first");  // index into the file's 50 hours
    QTest::addColumn<int>("count");
    QTest::newRow("before the first hour") << kT0 - 600 << 0 << 48;
    QTest::newRow("inside the first hour") << kT0 + 1200 << 0 << 48;
    QTest::newRow("two hours on") << kT0 + 2 * kHour + 600 << 2 << 48;
    QTest::newRow("near the end") << kT0 + 45 * kHour << 45 << 5;
    QTest::newRow("all passed: the last 48") << kT0 + 60 * kHour << 2 << 48;
  }
  void theHoursFromNow() {
    QFETCH(qint64, now);
    QFETCH(int, first);
    QFETCH(int, count);
    const DaysModel model = FixtureModel("us-chicago.json");
    const std::vector<Hour> hours = ChartHours(model.hours, now);
    QCOMPARE(static_cast<int>(hours.size()), count);
    QCOMPARE(hours.front().time.utc_seconds, kT0 + first * kHour);
  }

  // Days kept after a failure may all have passed: the chart still shows
  // as many of the latest hours as there are, up to 48.
  void aFileOfPastHoursShowsItsLatest() {
    const DaysModel model = FixtureModel("dst-london.json");
    const std::vector<Hour> hours =
        ChartHours(model.hours, Utc("2026-12-21T02:00:00Z"));
    QCOMPARE(hours.size(), std::size_t{48});
    QCOMPARE(hours.front().time.utc_seconds, Utc("2026-03-28T10:00:00Z"));
  }

  // The chart's temperatures are in the shown units.
  void chartDataInTheShownUnits() {
    const DaysModel model = FixtureModel("us-chicago.json");
    const ChartData us = ChartDataFor(model, kT0, units::UnitSystem::kUs);
    const ChartData metric = ChartDataFor(model, kT0, units::UnitSystem::kMetric);
    QVERIFY(Near(*us.hours[5].temperature, 50.0));
    QVERIFY(Near(*metric.hours[5].temperature, 10.0));
    QCOMPARE(us.hours[5].local_hour, 15);
    QCOMPARE(us.sun.size(), std::size_t{14});
  }
};

}  // namespace

int RunChartGeometryTests(int argc, char** argv) {
  ChartGeometryTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "chart_geometry_test.moc"
