/*
 * Fetches the alerts of the session's place after a refresh, notifies what is new and keeps the
 * tray's mark in step. AfterRefresh drives it: Fetch exchanges files with the companion, Tell
 * turns the report into notifications and updates the told file, and ShowInTray works out the mark
 * from the alerts held in memory. Those alerts outlast a failed fetch, so the mark stays until
 * they end or the place changes. Between refreshes a timer runs ShowInTray again when the first of
 * them ends.
 */
#include "alerts/alerts_feature.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <limits>

#include "alerts/alert_decision.h"
#include "alerts/told_alerts.h"
#include "alerts/warning_mark.h"
#include "conditions/request_conditions.h"
#include "platform/file_ops.h"
#include "settings/hosts.h"
#include "settings/keys.h"

namespace zephlow::alerts {
namespace {

constexpr qint64 kMaxAlertsFileBytes = 1024 * 1024;
constexpr char kMarkDescription[] = "Weather alert in effect: ";

std::string InWorkDir(const platform::Platform& platform,
                      const std::string& name) {
  return platform.work_dir.empty() ? name : platform.work_dir + "/" + name;
}

}  // namespace

std::optional<settings::Request> AlertsRequest(const settings::Session& session,
                                               const std::string& host) {
  if (session.SelectedCity.empty() || session.SelectedRegion.empty()) {
    return std::nullopt;
  }
  const conditions::RequestForm form = conditions::ChooseRequestForm(session);
  // The weather service's alerts cover the US only.
  if (form == conditions::RequestForm::kForeign) return std::nullopt;
  // The path and query are those of the conditions request; the host passed in and the local file
  // name set it apart.
  settings::Request request =
      conditions::BuildConditionsRequest(form, session, host);
  request.local_file = kAlertsFile;
  return request;
}

AlertsFeature::AlertsFeature(settings::Context& ctx,
                             platform::TrayContext& tray,
                             NotifierFactory make_notifier,
                             ShowWarnings show_warnings, Options options)
    : ctx_(ctx),
      tray_(tray),
      make_notifier_(std::move(make_notifier)),
      show_warnings_(std::move(show_warnings)),
      options_(std::move(options)) {
  // Empty options get the real state file and the system clock here, so the code below uses both
  // without checking.
  if (options_.told_path.empty()) options_.told_path = ToldAlertsPath();
  if (!options_.now) {
    options_.now = [] { return QDateTime::currentSecsSinceEpoch(); };
  }
  expiry_.setSingleShot(true);
  // The timer asks for no new data: ShowInTray just weighs the alerts already held against the
  // later time.
  QObject::connect(&expiry_, &QTimer::timeout, [this] { ShowInTray(); });
}

AlertsFeature::~AlertsFeature() = default;

// Without a request `place` is empty, which differs from any place asked before, so the old alerts
// go and the tray is cleared.
void AlertsFeature::AfterRefresh() {
  const std::optional<settings::Request> request =
      AlertsRequest(ctx_.session, settings::ReadHosts().AlertsHost);
  const std::string place =
      request ? request->path + request->remote_file : std::string();
  if (place != asked_place_) {
    // Another place: what was in effect at the last one is not here.
    alerts_.clear();
    state_.clear();
    asked_place_ = place;
  }
  if (request) {
    // When the fetch fails for the same place, the alerts of the last answer are kept and still
    // end at their own times.
    if (std::optional<AlertReport> report = Fetch(*request)) {
      alerts_ = report->alerts;
      // This must be set before Tell, which stores state_ with each notification it shows. The
      // session's region stands in when the answer names no state.
      state_ =
          report->state.empty() ? ctx_.session.SelectedRegion : report->state;
      Tell(*report);
    }
  }
  ShowInTray();
}

// The told file is left as it is, so alerts told before are not repeated when the option comes
// back on.
void AlertsFeature::Clear() {
  alerts_.clear();
  asked_place_.clear();
  ShowInTray();
}

// One exchange with the companion: remove the old answer, write the request, wait, remove the
// request, then read the answer. Each failure gives nothing, and the caller keeps what it had.
std::optional<AlertReport> AlertsFeature::Fetch(
    const settings::Request& request) {
  platform::Platform& platform = ctx_.platform;
  const std::string file = InWorkDir(platform, kAlertsFile);
  // A file an earlier answer left is never read as this one's.
  platform::DeleteFile(file);
  const bool marked = settings::MarkDownloadPending();
  // Without its request file the companion would read the conditions
  // request instead.
  if (!settings::WriteRequestFile(request, platform.work_dir)) {
    return std::nullopt;
  }
  const settings::WaitResult result = settings::StartCompanionAndWait(
      marked, settings::AlertsWait(), platform,
      [this] { ctx_.actions.RepaintMainWindow(); });
  // The request file goes before the outcome is looked at, so it does not stay behind after a wait
  // that failed.
  platform::DeleteFile(InWorkDir(platform, settings::kRequestFile));
  platform.cursor.SetDefault();
  if (result.outcome != settings::WaitOutcome::kDone) return std::nullopt;

  QFile answer(QString::fromStdString(file));
  // The size is checked before reading, so that an oversized file is not loaded into memory.
  if (!answer.open(QIODevice::ReadOnly) ||
      answer.size() > kMaxAlertsFileBytes) {
    return std::nullopt;
  }
  const QByteArray body = answer.readAll();
  answer.close();
  platform::DeleteFile(file);
  return ReadAlertReport(body);
}

// Makes the notifier at its first use and keeps it for the life of the feature, so its "Show"
// handler is set once.
platform::DesktopNotifier& AlertsFeature::Notifier() {
  if (!notifier_) {
    notifier_ = make_notifier_();
    notifier_->SetOnShow([this](std::uint32_t id) {
      // A notification may still be open after the place has changed, so its own state is looked
      // up first; the current one serves for a number not in the map.
      const auto it = notified_states_.find(id);
      const std::string state =
          it != notified_states_.end() ? it->second : state_;
      if (!state.empty() && show_warnings_) show_warnings_(state);
    });
  }
  return *notifier_;
}

// The list changes inside the loop, so alerts of one report affect each other: when A is shown as
// 7 and an update naming A follows in the same report, the update replaces 7.
void AlertsFeature::Tell(const AlertReport& report) {
  const qint64 now = options_.now();
  std::vector<ToldAlert> told = LoadToldAlerts(options_.told_path);
  // A copy from before the loop, to tell at the end whether anything needs saving.
  const std::vector<ToldAlert> before = told;
  for (const Alert& alert : report.alerts) {
    // One that has ended already is news to nobody.
    if (!alert.IsCancel() && alert.ends.isValid() &&
        alert.ends.toSecsSinceEpoch() <= now) {
      continue;
    }
    const std::optional<AlertStep> step = DecideAlertStep(alert, told);
    if (!step) continue;
    std::optional<std::uint32_t> shown;
    if (step->kind == AlertStep::Kind::kNotify) {
      platform::DesktopNotification notification = NotificationOf(alert, now);
      notification.replaces = step->notification;
      shown = Notifier().Notify(notification);
      // The state is stored under the number the notifier returned, which is the one its "Show"
      // handler looks up.
      if (shown) notified_states_[*shown] = state_;
    } else if (step->notification != 0) {
      // With 0 nothing is open to close, yet the cancellation is still recorded below.
      Notifier().Close(step->notification);
    }
    RecordAlertStep(alert, *step, shown, told);
  }
  PruneToldAlerts(report.alerts, now, told);
  // The sizes are compared first because this form of std::equal reads as many entries from
  // `before` as `told` has.
  const bool changed = told.size() != before.size() ||
                       !std::equal(told.begin(), told.end(), before.begin(),
                                   [](const ToldAlert& a, const ToldAlert& b) {
                                     return a.id == b.id &&
                                            a.notification == b.notification &&
                                            a.until == b.until;
                                   });
  // A state file that cannot be written costs only a repeat next time.
  if (changed) SaveToldAlerts(options_.told_path, told);
}

void AlertsFeature::ShowInTray() {
  const qint64 now = options_.now();
  in_effect_ = AlertsInEffect(alerts_, now);
  // The old timer was set for an earlier set of alerts; it is started again below only if one of
  // the present ones has an end.
  expiry_.stop();
  const std::optional<Alert> worst = MostSevere(in_effect_);
  if (!worst) {
    // The overlay is reset only if this feature had set one, so a refresh without alerts leaves
    // the tray alone.
    if (marked_) tray_.area.SetOverlay(platform::TrayOverlay{});
    marked_ = false;
    return;
  }
  platform::TrayOverlay overlay;
  overlay.mark = WarningMarkHandle();
  overlay.tip_line = AlertLine(*worst, now);
  overlay.description = kMarkDescription + overlay.tip_line;
  if (in_effect_.size() > 1) {
    overlay.description +=
        " (" + std::to_string(in_effect_.size()) + " alerts in effect)";
  }
  tray_.area.SetOverlay(overlay);
  marked_ = true;

  qint64 first_end = std::numeric_limits<qint64>::max();
  for (const Alert& alert : in_effect_) {
    if (alert.ends.isValid()) {
      first_end = std::min(first_end, alert.ends.toSecsSinceEpoch());
    }
  }
  if (first_end != std::numeric_limits<qint64>::max()) {
    // A refresh comes every 36 minutes anyway; past that the timer waits
    // for it.
    const qint64 seconds = std::clamp<qint64>(first_end - now + 1, 1, 36 * 60);
    expiry_.start(static_cast<int>(seconds * 1000));
  }
}

}  // namespace zephlow::alerts
