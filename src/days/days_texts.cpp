/*
 * Turns the forecast model's values into the window's English strings. The small formatters for
 * names, clock times, temperatures and wind are shared by the tile, table row, hour line and chart
 * summary, so a value reads alike in each. A value not given becomes an empty string or stays an
 * unset optional, and the spoken sentences leave it out. Nothing is kept between calls, so they
 * may come in any order.
 */
#include "days/days_texts.h"

#include <QStringList>
#include <array>

#include "conditions/parse_conditions.h"

namespace zephlow::days {
namespace {

// Monday comes first because QDate::dayOfWeek() runs from 1 for Monday to 7 for Sunday, and the
// lookup subtracts 1.
constexpr std::array<const char*, 7> kWeekdays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// "Tuesday 3 PM": an hour with its day.
QString Moment(const PlaceTime& time) {
  return WeekdayName(time.LocalDate()) + QLatin1Char(' ') +
         ClockText(time.LocalHour(), time.LocalMinute());
}

QString PrecipPhrase(int percent) {
  return PercentText(percent) + QStringLiteral(" chance of precipitation");
}

}  // namespace

QString WeekdayName(QDate date) {
  // An invalid date has dayOfWeek() 0, which would index the table at -1.
  if (!date.isValid()) return {};
  return QString::fromLatin1(kWeekdays[date.dayOfWeek() - 1]);
}

QString ShortWeekdayName(QDate date) { return WeekdayName(date).left(3); }

QString MonthName(QDate date) {
  if (!date.isValid()) return {};
  return QString::fromLatin1(kMonths[date.month() - 1]);
}

QString ClockText(int hour, int minute) {
  // Hours 0 and 12 both leave remainder 0 and must read 12: 0 gives "12 AM", 12 gives "12 PM", 15
  // gives "3 PM". The hour is expected in 0 to 23.
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  const QString half = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
  if (minute == 0) return QStringLiteral("%1 %2").arg(twelve).arg(half);
  // The minute is padded to two digits, so 15 and 5 give "3:05 PM".
  return QStringLiteral("%1:%2 %3")
      .arg(twelve)
      .arg(minute, 2, 10, QLatin1Char('0'))
      .arg(half);
}

QString TemperaturePair(double celsius, units::UnitSystem system) {
  return FromStd(units::TemperaturePairText(celsius, system));
}

QString PercentText(int percent) { return QString::number(percent) + '%'; }

QString WindText(const QString& direction, std::optional<double> kmh,
                 units::UnitSystem system) {
  if (!kmh) return {};
  const QString speed = FromStd(units::SpeedText(*kmh, system));
  // Tested on the formatted text, so rounding in the chosen units decides what counts as calm. The
  // space after the 0 makes the whole figure 0. Coming before the direction is used, it drops the
  // direction of a calm wind.
  if (speed.startsWith(QLatin1String("0 "))) return QStringLiteral("Calm");
  if (direction.isEmpty()) return speed;
  const QString from =
      direction == QLatin1String("VAR") ? QStringLiteral("Variable") : direction;
  return from + QLatin1Char(' ') + speed;
}

TileTexts DayTileTexts(const Day& day, units::UnitSystem system) {
  TileTexts texts;
  texts.heading = ShortWeekdayName(day.date) + QLatin1Char(' ') +
                  QString::number(day.date.day());
  texts.sky = day.sky;
  // Presence is tested, not the value: a high of 0 C is a given value and is shown.
  if (day.high_c) texts.high = TemperaturePair(*day.high_c, system);
  if (day.low_c) texts.low = TemperaturePair(*day.low_c, system);
  if (day.precip_chance) texts.precip = PercentText(*day.precip_chance);
  texts.wind = WindText(day.wind_direction, day.wind_kmh, system);
  // A sky text without a key leaves picture_key empty, while the text itself still shows.
  if (const auto key = conditions::SkyConditionKey(day.sky.toStdString())) {
    texts.picture_key = QString::fromStdString(*key);
  }

  QStringList parts;
  if (!texts.sky.isEmpty()) parts << texts.sky;
  if (!texts.high.isEmpty()) parts << QStringLiteral("high ") + texts.high;
  if (!texts.low.isEmpty()) parts << QStringLiteral("low ") + texts.low;
  // Goes back to the number because the spoken phrase is longer than the tile's bare "20%".
  if (day.precip_chance) parts << PrecipPhrase(*day.precip_chance);
  if (!texts.wind.isEmpty()) parts << QStringLiteral("wind ") + texts.wind;
  // Keeps the name from ending at its colon when the day has nothing but a date.
  if (parts.isEmpty()) parts << QStringLiteral("no forecast given");
  texts.accessible_name = WeekdayName(day.date) + QLatin1Char(' ') +
                          QString::number(day.date.day()) + QLatin1Char(' ') +
                          MonthName(day.date) + QStringLiteral(": ") +
                          parts.join(QStringLiteral(", "));
  return texts;
}

HourCells HourTableCells(const Hour& hour, units::UnitSystem system) {
  HourCells cells;
  cells.time = ShortWeekdayName(hour.time.LocalDate()) + QLatin1Char(' ') +
               ClockText(hour.time.LocalHour(), hour.time.LocalMinute());
  if (hour.temperature_c) {
    cells.temperature = TemperaturePair(*hour.temperature_c, system);
  }
  if (hour.precip_chance) cells.precip = PercentText(*hour.precip_chance);
  cells.sky = hour.sky;
  cells.wind = WindText(hour.wind_direction, hour.wind_kmh, system);
  return cells;
}

QString HourLine(const Hour& hour, units::UnitSystem system) {
  // Built from the table's cells, so the line and the table row agree on each figure.
  const HourCells cells = HourTableCells(hour, system);
  QStringList parts;
  if (!cells.temperature.isEmpty()) parts << cells.temperature;
  if (hour.precip_chance) parts << PrecipPhrase(*hour.precip_chance);
  if (!cells.sky.isEmpty()) parts << cells.sky;
  if (!cells.wind.isEmpty()) parts << QStringLiteral("wind ") + cells.wind;
  if (parts.isEmpty()) parts << QStringLiteral("no values given");
  return Moment(hour.time) + QStringLiteral(": ") +
         parts.join(QStringLiteral(", "));
}

QString ChartSummary(const std::vector<Hour>& hours,
                     units::UnitSystem system) {
  // The front() call below needs at least one hour.
  if (hours.empty()) return QStringLiteral("No hourly forecast.");
  QString summary = QStringLiteral("The next %1 hours from %2")
                        .arg(hours.size())
                        .arg(Moment(hours.front().time));

  // Strict comparisons keep the earliest hour among equals: for 5, 9, 9, 2 the high is the second
  // hour and the low the fourth. The first hour with a temperature sets both pointers, so testing
  // high alone later covers low too.
  const Hour* high = nullptr;
  const Hour* low = nullptr;
  for (const Hour& hour : hours) {
    if (!hour.temperature_c) continue;
    if (high == nullptr || *hour.temperature_c > *high->temperature_c) high = &hour;
    if (low == nullptr || *hour.temperature_c < *low->temperature_c) low = &hour;
  }
  if (high != nullptr) {
    summary += QStringLiteral(": high %1 %2, low %3 %4")
                   .arg(TemperaturePair(*high->temperature_c, system),
                        Moment(high->time),
                        TemperaturePair(*low->temperature_c, system),
                        Moment(low->time));
  } else {
    summary += QStringLiteral(": no temperatures given");
  }

  // The first run of hours at the highest chance.
  int wettest = -1;
  // Starting from -1 tells "no chance given" (still -1) apart from a highest chance of 0.
  for (const Hour& hour : hours) {
    if (hour.precip_chance && *hour.precip_chance > wettest) {
      wettest = *hour.precip_chance;
    }
  }
  if (wettest < 0) {
    return summary + QStringLiteral(". No chance of precipitation given.");
  }
  if (wettest == 0) {
    return summary + QStringLiteral(". 0% chance of precipitation throughout.");
  }
  // The search needs no bounds check, since wettest was taken from one of these hours. An hour
  // without a chance compares unequal and is passed over.
  std::size_t first = 0;
  while (hours[first].precip_chance != wettest) ++first;
  std::size_t last = first;
  // A gap of more than 3600 seconds ends the run even at the same chance. With hourly chances 20,
  // 60, 60, 30, 60, first is 1, last is 2 and one later hour is counted below.
  while (last + 1 < hours.size() && hours[last + 1].precip_chance == wettest &&
         hours[last + 1].time.utc_seconds - hours[last].time.utc_seconds <= 3600) {
    ++last;
  }
  int elsewhere = 0;
  for (std::size_t i = last + 1; i < hours.size(); ++i) {
    if (hours[i].precip_chance == wettest) ++elsewhere;
  }
  QString when = Moment(hours[first].time);
  // The end names its day only when that differs: "Tuesday 3 PM to 5 PM", but "Tuesday 11 PM to
  // Wednesday 1 AM".
  if (last != first) {
    const PlaceTime& end = hours[last].time;
    when += QStringLiteral(" to ") +
            (end.LocalDate() == hours[first].time.LocalDate()
                 ? ClockText(end.LocalHour(), end.LocalMinute())
                 : Moment(end));
  }
  summary += QStringLiteral(". Wettest %1, %2").arg(when, PrecipPhrase(wettest));
  if (elsewhere > 0) {
    summary += elsewhere == 1 ? QStringLiteral(", and 1 later hour")
                              : QStringLiteral(", and %1 later hours").arg(elsewhere);
  }
  return summary + QLatin1Char('.');
}

QString SourceCredit(DaysSource source) {
  switch (source) {
    case DaysSource::kNws:
      return QStringLiteral("National Weather Service");
    case DaysSource::kOpenMeteo:
      return QStringLiteral("Weather data by Open-Meteo.com");
    // An unknown source gets no credit text.
    case DaysSource::kUnknown:
      break;
  }
  return {};
}

QString IssuedText(const std::optional<PlaceTime>& issued) {
  if (!issued) return {};
  const QDate date = issued->LocalDate();
  // Each arg() call fills the lowest-numbered markers left, so the calls must keep the sentence's
  // order.
  return QStringLiteral("Issued %1 %2 %3 at %4 local time")
      .arg(WeekdayName(date))
      .arg(date.day())
      .arg(MonthName(date), ClockText(issued->LocalHour(), issued->LocalMinute()));
}

QString WindowCaption(const QString& place) {
  if (place.isEmpty()) return QStringLiteral("Zephlow - Days Ahead");
  return QStringLiteral("Zephlow - Days Ahead for ") + place;
}

QString NotOnlineNote() { return QStringLiteral("You're not online."); }

QString FailedNote(const QString& place) {
  return QStringLiteral("Couldn't get the forecast for %1.").arg(place);
}

QString FetchingNote() { return QStringLiteral("Getting the days ahead..."); }

QString NoPlaceNote() {
  return QStringLiteral(
      "Choose a place with Options > Choose Location... to see its days ahead.");
}

QString StaleNote(const std::optional<PlaceTime>& issued) {
  if (!issued) return QStringLiteral("Shown: the last forecast fetched.");
  // Only the first letter is lowered below; the weekday and month keep their capitals.
  const QString text = IssuedText(issued);
  // "Shown: the forecast issued Monday 21 December at 9:15 AM local time."
  return QStringLiteral("Shown: the forecast ") + text.left(1).toLower() +
         text.mid(1) + QLatin1Char('.');
}

}  // namespace zephlow::days
