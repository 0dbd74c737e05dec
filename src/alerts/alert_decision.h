// What to do about the alerts of an answer, given those told before: the
// pure half of the alerts feature. Also the tray's line and the texts of a
// notification.
#pragma once

#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

#include "alerts/alert_report.h"
#include "alerts/told_alerts.h"
#include "platform/desktop_notifier.h"

namespace zephlow::alerts {

struct AlertStep {
  enum class Kind {
    kNotify,  // show the alert, in place of `notification` when not 0
    kClose,   // a cancellation: close `notification` (0: none is open)
  };
  Kind kind = Kind::kNotify;
  std::uint32_t notification = 0;
};

// The step for `alert`, or nothing: an alert told about already, and a
// cancellation of nothing told about, call for none. An update or a
// cancellation whose references name an alert told about replaces or
// closes its notification; everything else is a new notification.
std::optional<AlertStep> DecideAlertStep(const Alert& alert,
                                         const std::vector<ToldAlert>& told);

// `told` after `step` for `alert` was carried out; `shown` is the number
// the server gave a notification (nothing: none was shown, so the alert is
// not counted as told and the next answer tries again).
void RecordAlertStep(const Alert& alert, const AlertStep& step,
                     std::optional<std::uint32_t> shown,
                     std::vector<ToldAlert>& told);

// Drops the entries that have ended by `now` and are not in `alerts`, then
// all but the newest kMaxToldAlerts.
void PruneToldAlerts(const std::vector<Alert>& alerts, qint64 now,
                     std::vector<ToldAlert>& told);

// The alerts in effect at `now`: not a cancellation, not ended, and not
// updated or cancelled by another alert of the same answer.
std::vector<Alert> AlertsInEffect(const std::vector<Alert>& alerts, qint64 now);

// The most severe of `alerts` (then the most urgent, then the first);
// nothing for none.
std::optional<Alert> MostSevere(const std::vector<Alert>& alerts);

// "6:00 PM" when `until` falls on the same day of its clock as `now`,
// else "Thu 6:00 PM".
std::string UntilText(const QDateTime& until, qint64 now);

// "Wind Advisory until 6:00 PM"; the event alone when it gives no end.
std::string AlertLine(const Alert& alert, qint64 now);

// The notification of `alert`: the alert line as summary, the headline
// and the areas as body, critical for Extreme and Severe, normal for
// Moderate, low otherwise.
platform::DesktopNotification NotificationOf(const Alert& alert, qint64 now);

}  // namespace zephlow::alerts
