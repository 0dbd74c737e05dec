// The window over fixed days.json files: the tiles' texts and names, the
// chart's points, the hourly table, what a screen reader is told, the keys,
// and the desktop's palette.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QtTest>

#include "days/chart_geometry.h"
#include "days/day_tiles.h"
#include "days/days_chart.h"
#include "days/days_texts.h"
#include "days/frm_days_ahead.h"
#include "days/sky_pictures.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

using units::UnitSystem;

// The window at a fixed size, showing `fixture` as at `now`.
std::unique_ptr<frmDaysAhead> Window(const DaysModel& model, const char* now,
                                     UnitSystem system = UnitSystem::kUs) {
  // The unique_ptr owns the window. With delete-on-close left on, a test that closes it, as keys()
  // does with Escape, would have it deleted a second time here.
  auto window = std::make_unique<frmDaysAhead>();
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // This is the size asked for, but ShowDays() can widen the window afterwards. Tests that need
  // pixels therefore take them from the chart's layout and not from these numbers.
  window->resize(900, 620);
  // The window gets a pointer to the caller's model. Callers declare the model before the window,
  // so it is destroyed after the window and the pointer stays valid meanwhile.
  window->ShowDays(&model, Utc(now), system, model.place);
  window->show();
  // QVERIFY leaves a function with a plain return, which does not compile in one that returns a
  // value, so a window that is not exposed is reported as a warning.
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("not exposed");
  return window;
}

QStringList TileNames(const DayTiles& tiles) {
  QStringList names;
  for (int i = 0; i < tiles.Count(); ++i) names << tiles.Tile(i)->accessibleName();
  return names;
}

// An absolute tolerance of a hundredth of a pixel. It also works at zero, where the relative
// comparison QCOMPARE uses for doubles does not: precip_bars[0] has a height of 0.
bool Near(double a, double b) { return std::abs(a - b) < 0.01; }

// Each test builds its own model and window and the suite has no data members, so no window state
// passes from one test to the next.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each "now" lies on the fixture's first day, so the first heading is that same day. The London
  // row also runs over a month's end: "Tue 31" is followed by "Wed 1", since a heading carries no
  // month.
  void tilesOfEachFixture_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("first_name");
    QTest::newRow("US place") << "us-chicago.json" << "2026-12-21T10:20:00-06:00"
                              << QStringList{"Mon 21", "Tue 22", "Wed 23",
                                             "Thu 24", "Fri 25", "Sat 26",
                                             "Sun 27"}
                              << "Monday 21 December: Partly Cloudy, high 45 F "
                                 "(7 C), low 30 F (-1 C), 20% chance of "
                                 "precipitation, wind S 10 mph";
    // -4.6 C is 23.72 F; -13.2 C is 8.24 F; 18 km/h is 11.18 mph.
    QTest::newRow("foreign place")
        << "foreign-banff.json" << "2026-01-14T09:05:00-07:00"
        << QStringList{"Wed 14", "Thu 15", "Fri 16", "Sat 17", "Sun 18",
                       "Mon 19", "Tue 20"}
        << "Wednesday 14 January: Light Snow, high 24 F (-5 C), low 8 F "
           "(-13 C), 70% chance of precipitation, wind W 11 mph";
    // 11.2 C is 52.16 F, 5.4 C is 41.72 F, 29 km/h is 18.02 mph.
    QTest::newRow("a week across the switch")
        << "dst-london.json" << "2026-03-28T10:20:00+00:00"
        << QStringList{"Sat 28", "Sun 29", "Mon 30", "Tue 31", "Wed 1", "Thu 2",
                       "Fri 3"}
        << "Saturday 28 March: Rain Showers, high 52 F (11 C), low 42 F (5 C), "
           "60% chance of precipitation, wind SW 18 mph";
    // The spoken name leaves the chance out altogether here. Reading "0%" would claim a value the
    // forecast does not give.
    QTest::newRow("no precipitation given")
        << "no-precip-washington.json" << "2023-01-01T12:10:00-05:00"
        << QStringList{"Sun 1", "Mon 2", "Tue 3", "Wed 4", "Thu 5", "Fri 6",
                       "Sat 7"}
        << "Sunday 1 January: Mostly Clear, high 65 F (18 C), low 48 F (9 C), "
           "wind S 6 mph";
  }
  void tilesOfEachFixture() {
    QFETCH(QString, fixture);
    QFETCH(QString, now);
    QFETCH(QStringList, headings);
    QFETCH(QString, first_name);
    const DaysModel model = FixtureModel(fixture.toStdString());
    const auto window = Window(model, now.toLatin1().constData());
    const DayTiles& tiles = *window->Tiles();
    // A failed QCOMPARE returns at once, so the loop below, which also indexes model.days, runs
    // only with seven tiles.
    QCOMPARE(tiles.Count(), 7);
    QStringList shown;
    for (int i = 0; i < tiles.Count(); ++i) {
      // isVisible() asks whether the tile and its parents are shown. A tile scrolled out of the
      // strip still counts as visible.
      QVERIFY(tiles.Tile(i)->isVisible());
      shown << tiles.Tile(i)->Texts().heading;
      // This compares the widget with the function that makes its text, which proves the wiring
      // but not the words; first_name below is spelled out to check the words as well.
      QCOMPARE(tiles.Tile(i)->accessibleName(),
               DayTileTexts(model.days[i], UnitSystem::kUs).accessible_name);
    }
    QCOMPARE(shown, headings);
    QCOMPARE(tiles.Tile(0)->accessibleName(), first_name);
    QCOMPARE(window->windowTitle(), WindowCaption(model.place));
  }

  // Chicago from 10 AM on a 48-hour plot: temperatures of whole degrees F
  // from 30 to 50 (a scale of 30 to 50 in steps of 5), bars on 0-100 %.
  void theChartsPoints() {
    const DaysModel model = FixtureModel("us-chicago.json");
    const auto window = Window(model, "2026-12-21T10:20:00-06:00");
    const DaysChart& chart = *window->Chart();
    const ChartLayout layout = chart.Layout();
    const QRectF plot = layout.plot;
    QVERIFY(plot.width() > 300 && plot.height() > 100);
    // The plot is cut into 48 equal slots, one an hour, beginning at 10 AM and not at the 10:20 of
    // "now".
    const double hour = plot.width() / 48;
    // Pixel rows grow downwards, so the height is taken off the bottom edge: 40 F is (40 - 30) /
    // 20, half the plot's height above it. QRectF's bottom() is the true edge, without the
    // one-pixel offset of QRect.
    const auto y_of = [&](double fahrenheit) {
      return plot.bottom() - (fahrenheit - 30) / 20 * plot.height();
    };

    QCOMPARE(layout.temperature_points.size(), std::size_t{48});
    QCOMPARE(layout.temperature_low, 30.0);
    QCOMPARE(layout.temperature_high, 50.0);
    // The marks are 30, 35, 40, 45 and 50: both ends of the scale count.
    QCOMPARE(layout.temperature_marks.size(), std::size_t{5});
    // 10 AM 39 F, 3 PM 50 F, Tuesday 5 AM 30 F, Tuesday 8 PM 39 F.
    const std::vector<std::pair<int, double>> values = {
        {0, 39}, {5, 50}, {19, 30}, {34, 39}, {47, 36}};
    for (const auto& [index, fahrenheit] : values) {
      const QPointF point = *layout.temperature_points[index];
      // A point stands in the middle of its hour's slot, hence the half: hour 5 lies 5.5 slots
      // from the left edge.
      QVERIFY2(Near(point.x(), plot.left() + (index + 0.5) * hour),
               qPrintable(QString::number(index)));
      QVERIFY2(Near(point.y(), y_of(fahrenheit)), qPrintable(QString::number(index)));
    }
    QCOMPARE(layout.temperature_lines.size(), std::size_t{1});
    // Tuesday 8 PM: 80 %.
    QVERIFY(Near(layout.precip_bars[34]->height(), 0.8 * plot.height()));
    QVERIFY(Near(layout.precip_bars[34]->bottom(), plot.bottom()));
    // A chance of 0% has a bar, of no height. That differs from an hour without a chance, which
    // has no bar, as noPrecipitationValues() checks.
    QVERIFY(Near(layout.precip_bars[0]->height(), 0));

    // Sunset 4:24 PM, sunrise 7:16 AM, sunset 4:25 PM, sunrise 7:17 AM.
    QCOMPARE(layout.night_spans.size(), std::size_t{2});
    // From 10 AM to 4:24 PM is 6 hours 24 minutes, or 6.4 slots. Spans are placed to the minute
    // and not moved to the nearest hour.
    QVERIFY(Near(layout.night_spans[0].from_x, plot.left() + 6.4 * hour));
    // From 10 AM to 7:16 the next morning is 21 hours 16 minutes. The 60.0 matters: 16 / 60 in
    // whole numbers would be 0.
    QVERIFY(Near(layout.night_spans[0].to_x, plot.left() + (21 + 16 / 60.0) * hour));
    QVERIFY(Near(layout.night_spans[1].from_x, plot.left() + (30 + 25 / 60.0) * hour));
    QVERIFY(Near(layout.night_spans[1].to_x, plot.left() + (45 + 17 / 60.0) * hour));
    // Midnights 14 and 38 hours in; "now" 20 minutes in; a tick every
    // third hour from noon.
    QCOMPARE(layout.day_marks.size(), std::size_t{2});
    QVERIFY(Near(layout.day_marks[0].x, plot.left() + 14 * hour));
    QVERIFY(Near(layout.day_marks[1].x, plot.left() + 38 * hour));
    QVERIFY(Near(*layout.now_x, plot.left() + hour / 3));
    // Ticks stand at 2, 5, 8 and so on up to 47 hours in, which makes 16.
    QCOMPARE(layout.ticks.size(), std::size_t{16});
    QVERIFY(Near(layout.ticks[0].x, plot.left() + 2 * hour));

    // The tool tip of an hour.
    QCOMPARE(HourIndexAt(layout, chart.Data(), plot.left() + 5.5 * hour), 5);
    QCOMPARE(HourLine(chart.Hours()[5], UnitSystem::kUs),
             QStringLiteral("Monday 3 PM: 50 F (10 C), 0% chance of "
                            "precipitation, Partly Cloudy, wind S 8 mph"));
  }

  void noPrecipitationValues() {
    const DaysModel model = FixtureModel("no-precip-washington.json");
    const auto window = Window(model, "2023-01-01T12:10:00-05:00");
    const ChartLayout layout = window->Chart()->Layout();
    // The bar is left unset, not set to zero height, so the drawing can tell "not given" from
    // "0%".
    for (const auto& bar : layout.precip_bars) QVERIFY(!bar);
    QVERIFY(window->Chart()->accessibleDescription().endsWith(
        QStringLiteral("No chance of precipitation given.")));
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(window->Tiles()->Tile(i)->Texts().precip, QString());
    }
    // Column 2 holds the chance; the columns run time, temperature, chance, sky, wind, as the
    // table test below spells out.
    QCOMPARE(window->HourTable()->item(0, 2)->text(), QString());
  }

  void theHourlyTableAndTheStatusBar() {
    const DaysModel model = FixtureModel("dst-london.json");
    const auto window =
        Window(model, "2026-03-28T10:20:00+00:00", UnitSystem::kMetric);
    const QTableWidget& table = *window->HourTable();
    QCOMPARE(table.rowCount(), 48);
    QCOMPARE(table.columnCount(), 5);
    // 6 C is 42.8 F; 20 km/h.
    QStringList first;
    for (int column = 0; column < 5; ++column) first << table.item(0, column)->text();
    QCOMPARE(first, (QStringList{"Sat 10 AM", "6 C (43 F)", "60%",
                                 "Rain Showers", "SW 20 km/h"}));
    // Midnight GMT, then 2 AM BST an hour later.
    QCOMPARE(table.item(14, 0)->text(), QStringLiteral("Sun 12 AM"));
    // Rows follow elapsed hours, not the clock face. The clocks go forward at 1 AM GMT, so row 15,
    // an hour after midnight, is already 2 AM and no row says 1 AM.
    QCOMPARE(table.item(15, 0)->text(), QStringLiteral("Sun 2 AM"));
    QCOMPARE(window->SourcePanel()->text(),
             QStringLiteral("Weather data by Open-Meteo.com"));
    QCOMPARE(window->IssuedPanel()->text(),
             QStringLiteral("Issued Saturday 28 March at 10:05 AM local time"));
    // The panel shows the credit alone; the spoken name adds "Source: " so that it makes sense
    // without its place on the screen.
    QCOMPARE(window->SourcePanel()->accessibleName(),
             QStringLiteral("Source: Weather data by Open-Meteo.com"));
  }

  void whatAScreenReaderIsTold() {
    const DaysModel model = FixtureModel("us-chicago.json");
    const auto window = Window(model, "2026-12-21T10:20:00-06:00");
    // Qt keeps and owns the interfaces it hands out here, so the test must not delete them.
    QAccessibleInterface* tile =
        QAccessible::queryAccessibleInterface(window->Tiles()->Tile(2));
    QVERIFY(tile != nullptr);
    QCOMPARE(tile->role(), QAccessible::ListItem);
    QCOMPARE(tile->text(QAccessible::Name),
             window->Tiles()->Tile(2)->Texts().accessible_name);
    QVERIFY(tile->state().focusable);
    // The strip has to be a List for its ListItem tiles to make sense to a screen reader.
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Tiles())->role(),
             QAccessible::List);
    QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(window->Chart());
    QCOMPARE(chart->role(), QAccessible::Chart);
    // The expected text is built from the chart's own hours, so this checks that the description
    // is kept in step; the wording is checked in days_texts_test.cpp.
    QCOMPARE(chart->text(QAccessible::Description),
             ChartSummary(window->Chart()->Hours(), UnitSystem::kUs));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->HourTable())
                 ->text(QAccessible::Name),
             QStringLiteral("Hourly values"));
    QVERIFY(QAccessible::queryAccessibleInterface(window->HourTable())->tableInterface());
  }

  void keys() {
    const DaysModel model = FixtureModel("us-chicago.json");
    auto window = Window(model, "2026-12-21T10:20:00-06:00");
    // A widget has focus only while its window is the active one, so without this the hasFocus()
    // checks would fail.
    QApplication::setActiveWindow(window.get());
    DayTiles& tiles = *window->Tiles();
    tiles.Tile(0)->setFocus();
    // Focus may arrive through the event loop, so this check is retried while events are handled.
    QTRY_VERIFY(tiles.Tile(0)->hasFocus());
    QTest::keyClick(tiles.Tile(0), Qt::Key_Left);
    // Left on the first tile stays there, as Right on the last one does further down: the strip
    // does not wrap round.
    QVERIFY(tiles.Tile(0)->hasFocus());
    QTest::keyClick(tiles.Tile(0), Qt::Key_Right);
    QVERIFY(tiles.Tile(1)->hasFocus());
    QVERIFY(QAccessible::queryAccessibleInterface(tiles.Tile(1))->state().selected);
    QTest::keyClick(tiles.Tile(1), Qt::Key_Tab);
    QVERIFY(tiles.Tile(2)->hasFocus());
    tiles.Tile(6)->setFocus();
    QTest::keyClick(tiles.Tile(6), Qt::Key_Right);
    QVERIFY(tiles.Tile(6)->hasFocus());

    // The chart steps through its hours and names the one it stands on.
    DaysChart& chart = *window->Chart();
    chart.setFocus();
    QTest::keyClick(&chart, Qt::Key_Right);
    QTest::keyClick(&chart, Qt::Key_Right);
    // Two presses end on index 1, so the first press steps onto hour 0 and not past it.
    QCOMPARE(chart.CurrentHour(), 1);
    QCOMPARE(chart.accessibleName(),
             QStringLiteral("Hourly chart: ") +
                 HourLine(chart.Hours()[1], UnitSystem::kUs));
    QTest::keyClick(&chart, Qt::Key_End);
    QCOMPARE(chart.CurrentHour(), 47);

    int closes = 0;
    window->SetOnClose([&closes] { ++closes; });
    QTest::keyClick(&chart, Qt::Key_Escape);
    // The window object still exists after closing, because Window() turned delete-on-close off;
    // otherwise it could not be asked here.
    QVERIFY(!window->isVisible());
    QCOMPARE(closes, 1);
  }

  // Light and dark desktops: the tiles and the chart take their ground from
  // the palette's base colour.
  void followsThePalette_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0);
    QTest::newRow("dark") << QColor(30, 30, 34) << QColor(230, 230, 230);
  }
  void followsThePalette() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    const DaysModel model = FixtureModel("us-chicago.json");
    auto window = Window(model, "2026-12-21T10:20:00-06:00");
    // The palette is set on the window alone; the tiles and the chart inherit it, which is the
    // path a desktop's colours take.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    // The window colour is made darker than the base, white becoming about 232 a channel, so a
    // widget that filled its ground with the wrong role would differ from the expected pixel.
    palette.setColor(QPalette::Window, base.darker(110));
    window->setPalette(palette);
    // The casts give both pointers one type; a braced list of two different pointer types cannot
    // be looped over.
    for (QWidget* widget : {static_cast<QWidget*>(window->Tiles()->Tile(0)),
                            static_cast<QWidget*>(window->Chart())}) {
      const QImage image = widget->grab().toImage();
      // Near the bottom edge, clear of the frame and of any text.
      const int x = widget == window->Chart() ? 3 : image.width() / 2;
      QCOMPARE(QColor(image.pixel(x, image.height() - 4)).rgb(), base.rgb());
    }
  }

  void skyPicturesAtTwiceTheSize() {
    // The 32 is in logical pixels. A ratio of 2.0 gives 64 real pixels marked with that ratio, so
    // the picture is drawn at the same size with finer detail.
    const QPixmap once = SkyPicture("pcloudy", 32, 1.0);
    const QPixmap twice = SkyPicture("pcloudy", 32, 2.0);
    QCOMPARE(once.size(), QSize(32, 32));
    QCOMPARE(twice.size(), QSize(64, 64));
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    // An empty key is what a day without a forecast has, and it gives a null pixmap. Keys are
    // matched by case as well: "sun" is a key, "Sun" is not.
    QVERIFY(SkyPicture("", 32, 1.0).isNull());
    QVERIFY(SkyPicture("Sun", 32, 1.0).isNull());
  }

  // Opened empty, as the fetch opens it: the days that come widen it to
  // its tiles where the screen has room, never past the screen (offscreen:
  // 800 px, narrower than seven tiles); the strip then scrolls, and a tile
  // stepped to comes into view.
  void widensForItsTilesWithinTheScreen() {
    frmDaysAhead window;
    // The window is a local here, and deleting it on close would free an object that was never
    // allocated with new.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.ShowDays(nullptr, 0, UnitSystem::kUs, "Chicago, Illinois");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int empty_width = window.width();
    const DaysModel model = FixtureModel("us-chicago.json");
    window.ShowDays(&model, Utc("2026-12-21T10:20:00-06:00"), UnitSystem::kUs,
                    model.place);
    DayTiles& tiles = *window.Tiles();
    const int screen = window.screen()->availableGeometry().width();
    // This checks the test's own premise: were the tiles to fit the screen, the width and scroll
    // bar checks below would prove nothing.
    QVERIFY(tiles.minimumSizeHint().width() > screen);
    // The frame's width is compared, not the window's, since the borders have to fit on the screen
    // too.
    QCOMPARE(window.frameGeometry().width(), screen);
    QVERIFY(window.width() > empty_width);
    auto* strip = window.findChild<QScrollArea*>("scrDays");
    QVERIFY(strip);
    QTRY_VERIFY(strip->horizontalScrollBar()->isVisible());
    // The tiles keep their full height above the scroll bar.
    QCOMPARE(strip->viewport()->height(), tiles.minimumSizeHint().height());

    QApplication::setActiveWindow(&window);
    tiles.Tile(5)->setFocus();
    QTest::keyClick(tiles.Tile(5), Qt::Key_Right);
    QVERIFY(tiles.Tile(6)->hasFocus());
    const QRect shown = strip->viewport()->rect();
    // The tile's corner is mapped into the viewport's coordinates so that the two rectangles can
    // be compared; contains() asks for the whole tile, not just a part.
    const QRect tile(tiles.Tile(6)->mapTo(strip->viewport(), QPoint(0, 0)),
                     tiles.Tile(6)->size());
    QVERIFY2(shown.contains(tile), "the last tile scrolled into view");
  }

  void anEmptyWindow() {
    frmDaysAhead window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.ShowDays(nullptr, 0, UnitSystem::kUs, "Chicago, Illinois");
    QCOMPARE(window.Tiles()->Count(), 0);
    QCOMPARE(window.HourTable()->rowCount(), 0);
    QCOMPARE(window.SourcePanel()->text(), QString());
    window.SetNote("You're not online.");
    // This window is never shown, so isVisible() would be false for its children whatever the note
    // did. isHidden() tells whether the note itself was hidden.
    QVERIFY(!window.Note()->isHidden());
    window.SetNote("");
    QVERIFY(window.Note()->isHidden());
  }
};

}  // namespace

// Widgets need a QApplication, so this may run only after main() has made one.
int RunWindowTests(int argc, char** argv) {
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_window_test.moc"
