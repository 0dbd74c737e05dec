// Every text the Days Ahead window shows or a screen reader hears, from the
// model and the chosen units. Pure; English names whatever the desktop's
// locale, as the rest of Zephlow.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "days/days_model.h"
#include "units/units.h"

namespace zephlow::days {

// "Monday", "Mon", "December".
QString WeekdayName(QDate date);
QString ShortWeekdayName(QDate date);
QString MonthName(QDate date);
// "3 PM", "12 AM", "3:30 PM": a time of day on the place's clock.
QString ClockText(int hour, int minute);

// A figure of the window in the units of `system`.
QString TemperaturePair(double celsius, units::UnitSystem system);  // "45 F (7 C)"
QString PercentText(int percent);                                   // "20%"
// "S 10 mph"; "10 mph" without a direction; "Calm" when the speed rounds
// to 0; empty without a speed. "VAR" reads "Variable".
QString WindText(const QString& direction, std::optional<double> kmh,
                 units::UnitSystem system);

struct TileTexts {
  QString heading;  // "Mon 21"
  QString sky;      // "Partly Cloudy"; may be empty
  QString high;     // "45 F (7 C)"; empty when not given
  QString low;
  QString precip;   // "20%"; empty when not given
  QString wind;     // "S 10 mph"; empty when not given
  QString picture_key;  // the sky picture's key ("pcloudy"), or empty
  // "Monday 21 December: Partly Cloudy, high 45 F (7 C), low 30 F (-1 C),
  // 20% chance of precipitation, wind S 10 mph", leaving out what is not
  // given.
  QString accessible_name;
};

TileTexts DayTileTexts(const Day& day, units::UnitSystem system);

// One hour as a tool tip and a screen reader tell it: "Tuesday 3 PM: 45 F
// (7 C), 20% chance of precipitation, Partly Cloudy, wind S 10 mph".
QString HourLine(const Hour& hour, units::UnitSystem system);

// The cells of one row of the hourly table.
struct HourCells {
  QString time;  // "Tue 3 PM"
  QString temperature;
  QString precip;
  QString sky;
  QString wind;
};
HourCells HourTableCells(const Hour& hour, units::UnitSystem system);

// The chart's text alternative: the span, the high and the low with their
// hours, and the wettest hours. `hours` as the chart shows them.
QString ChartSummary(const std::vector<Hour>& hours, units::UnitSystem system);

// The status bar.
QString SourceCredit(DaysSource source);  // "National Weather Service", ...
// "Issued Monday 21 December at 9:15 AM local time".
QString IssuedText(const std::optional<PlaceTime>& issued);

// The window's notes and caption.
QString WindowCaption(const QString& place);  // "Zephlow - Days Ahead for ..."
QString NotOnlineNote();                      // "You're not online."
QString FailedNote(const QString& place);  // "Couldn't get the forecast for <place>."
QString FetchingNote();
QString NoPlaceNote();
// What marks the last good days kept under a failure note.
QString StaleNote(const std::optional<PlaceTime>& issued);

}  // namespace zephlow::days
