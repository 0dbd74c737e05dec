/*
 * Decides, without any input or output of its own, what an alert calls for, and words it for the
 * tray and the desktop. For each alert DecideAlertStep compares it with the told list, the caller
 * carries the step out, and RecordAlertStep then writes the result into that list, so the next
 * decision already sees it. PruneToldAlerts runs after the last alert. The told list is kept
 * oldest first, and both the search for an open notification and the size limit rely on that
 * order. AlertsInEffect and MostSevere work on the answer alone and do not look at the told list.
 */
#include "alerts/alert_decision.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zephlow::alerts {
namespace {

// An alert whose end is not given is kept this long after it was told.
constexpr qint64 kUnknownEndSeconds = 2 * 24 * 3600;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The pointer leads into the vector and holds only until an entry is added or removed.
ToldAlert* FindTold(std::vector<ToldAlert>& told, const std::string& id) {
  for (ToldAlert& entry : told) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// The told entries the alert references, newest first.
std::vector<const ToldAlert*> Referenced(const Alert& alert,
                                         const std::vector<ToldAlert>& told) {
  std::vector<const ToldAlert*> found;
  // New entries are appended, so walking backwards gives the newest first.
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (Contains(alert.references, it->id)) found.push_back(&*it);
  }
  return found;
}

// The match is exact, and any other word, the empty one included, ranks 0, below "Minor".
int SeverityRank(const std::string& severity) {
  if (severity == "Extreme") return 4;
  if (severity == "Severe") return 3;
  if (severity == "Moderate") return 2;
  if (severity == "Minor") return 1;
  return 0;
}

int UrgencyRank(const std::string& urgency) {
  if (urgency == "Immediate") return 4;
  if (urgency == "Expected") return 3;
  if (urgency == "Future") return 2;
  if (urgency == "Past") return 1;
  return 0;
}

// Twelve-hour clock: 0:05 gives "12:05 AM", 12:00 gives "12:00 PM" and 18:00 gives "6:00 PM".
std::string ClockText(const QTime& time) {
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d %s", hour, time.minute(),
                time.hour() < 12 ? "AM" : "PM");
  return text;
}

}  // namespace

// Leaves `told` as it is. If it holds A with notification 7, an update naming A gives kNotify with
// 7 and a cancellation naming A gives kClose with 7.
std::optional<AlertStep> DecideAlertStep(const Alert& alert,
                                         const std::vector<ToldAlert>& told) {
  for (const ToldAlert& entry : told) {
    if (entry.id == alert.id) return std::nullopt;
  }
  const std::vector<const ToldAlert*> earlier = Referenced(alert, told);
  // The newest referenced alert that still has a notification open.
  std::uint32_t open = 0;
  for (const ToldAlert* entry : earlier) {
    // A 0 means that the entry has nothing on screen, so the search goes on to an older one.
    if (entry->notification != 0) {
      open = entry->notification;
      break;
    }
  }
  if (alert.IsCancel()) {
    if (earlier.empty()) return std::nullopt;
    return AlertStep{AlertStep::Kind::kClose, open};
  }
  // An update whose references were never told falls through and is shown as a new alert.
  if (alert.IsUpdate() && !earlier.empty()) {
    return AlertStep{AlertStep::Kind::kNotify, open};
  }
  return AlertStep{AlertStep::Kind::kNotify, 0};
}

void RecordAlertStep(const Alert& alert, const AlertStep& step,
                     std::optional<std::uint32_t> shown,
                     std::vector<ToldAlert>& told) {
  // Returning before any change keeps the numbers of the referenced entries, so the next attempt
  // can still replace what is open.
  if (step.kind == AlertStep::Kind::kNotify && !shown) return;
  // What the alerts it updates or cancels showed is gone or now its own.
  if (alert.IsUpdate() || alert.IsCancel()) {
    for (ToldAlert& entry : told) {
      if (Contains(alert.references, entry.id)) entry.notification = 0;
    }
  }
  ToldAlert entry;
  entry.id = alert.id;
  // A cancellation is recorded as well, with nothing open, so that its id is not acted on again
  // while answers still list it.
  entry.notification =
      step.kind == AlertStep::Kind::kNotify ? shown.value_or(0) : 0;
  // Here 0 means that no end was given; PruneToldAlerts turns it into a real time.
  entry.until = alert.ends.isValid() ? alert.ends.toSecsSinceEpoch() : 0;
  // Ids stay unique in the list: a known one is overwritten in its place, a new one goes to the
  // end.
  if (ToldAlert* known = FindTold(told, alert.id)) {
    *known = entry;
  } else {
    told.push_back(std::move(entry));
  }
}

// The order of the steps matters. A missing end is filled in first, because an `until` of 0 would
// count as long past and the entry would go as soon as an answer no longer listed it.
void PruneToldAlerts(const std::vector<Alert>& alerts, qint64 now,
                     std::vector<ToldAlert>& told) {
  for (ToldAlert& entry : told) {
    // An alert that gives no end is kept a while from now on.
    if (entry.until == 0) entry.until = now + kUnknownEndSeconds;
  }
  told.erase(std::remove_if(told.begin(), told.end(),
                            [&](const ToldAlert& entry) {
                              // An entry still listed stays even after its time. An alert without
                              // an end may be listed for longer than the two days, and would be
                              // notified again if its entry were dropped.
                              const bool listed =
                                  std::any_of(alerts.begin(), alerts.end(),
                                              [&](const Alert& alert) {
                                                return alert.id == entry.id;
                                              });
                              return !listed && entry.until <= now;
                            }),
             told.end());
  if (told.size() > kMaxToldAlerts) {
    // The oldest entries are at the front, so they go first, even when the answer still lists
    // them.
    told.erase(told.begin(), told.end() - kMaxToldAlerts);
  }
}

std::vector<Alert> AlertsInEffect(const std::vector<Alert>& alerts,
                                  qint64 now) {
  std::vector<Alert> in_effect;
  for (const Alert& alert : alerts) {
    if (alert.IsCancel()) continue;
    if (alert.ends.isValid() && alert.ends.toSecsSinceEpoch() <= now) continue;
    // Any other alert that names this one supersedes it, whatever its type and even if it has
    // ended itself. With A, an update B naming A and a cancellation C naming B, nothing is left.
    // The id comparison keeps an alert that names itself from removing itself.
    const bool superseded =
        std::any_of(alerts.begin(), alerts.end(), [&](const Alert& other) {
          return other.id != alert.id && Contains(other.references, alert.id);
        });
    if (!superseded) in_effect.push_back(alert);
  }
  return in_effect;
}

std::optional<Alert> MostSevere(const std::vector<Alert>& alerts) {
  const Alert* best = nullptr;
  for (const Alert& alert : alerts) {
    // Pairs compare by severity first and urgency second: Severe and Expected, (3, 3), beats
    // Moderate and Immediate, (2, 4). The strict comparison leaves the first of equals in place.
    if (best == nullptr || std::make_pair(SeverityRank(alert.severity),
                                          UrgencyRank(alert.urgency)) >
                               std::make_pair(SeverityRank(best->severity),
                                              UrgencyRank(best->urgency))) {
      best = &alert;
    }
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::string UntilText(const QDateTime& until, qint64 now) {
  // `now` is moved to the offset of `until` so that both dates are days on the place's clock. At
  // 02:00 UTC on the 15th, an offset of -6 hours makes it 20:00 on the 14th, and an end at 23:00
  // on the 14th reads "11:00 PM" without a weekday.
  const QDateTime today = QDateTime::fromSecsSinceEpoch(now, Qt::OffsetFromUTC,
                                                        until.offsetFromUtc());
  const std::string clock = ClockText(until.time());
  if (today.date() == until.date()) return clock;
  static constexpr std::array<const char*, 7> kDays = {
      "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the - 1. It is 0 for an invalid
  // date, so `until` must be valid, which AlertLine checks before it calls.
  return std::string(
             kDays[static_cast<std::size_t>(until.date().dayOfWeek() - 1)]) +
         " " + clock;
}

std::string AlertLine(const Alert& alert, qint64 now) {
  const std::string event = alert.event.empty() ? "Weather alert" : alert.event;
  if (!alert.ends.isValid()) return event;
  return event + " until " + UntilText(alert.ends, now);
}

platform::DesktopNotification NotificationOf(const Alert& alert, qint64 now) {
  platform::DesktopNotification notification;
  notification.summary = AlertLine(alert, now);
  notification.body = alert.headline;
  if (!alert.areas.empty()) {
    // The line break is added only between two texts, so a missing headline leaves no blank first
    // line.
    if (!notification.body.empty()) notification.body += "\n";
    notification.body += alert.areas;
  }
  const int rank = SeverityRank(alert.severity);
  notification.urgency = rank >= 3   ? platform::NotificationUrgency::kCritical
                         : rank == 2 ? platform::NotificationUrgency::kNormal
                                     : platform::NotificationUrgency::kLow;
  return notification;
}

}  // namespace zephlow::alerts
