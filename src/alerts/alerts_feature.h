// "Tell me about new warnings for my place": after each refresh of a US
// place (a catalogue city or a zip code) the alerts request, through the
// same request-file exchange as the forecast and with the same one wait at
// a time, then one desktop notification per new alert (an update replaces,
// a cancellation closes), the told ones kept, and the tray's mark and tip
// line while any alert is in effect. Built only while the option is on.
//
// Nothing here shows a message: without a network, a server or an answer
// nothing is shown, and the next refresh tries again.
#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alerts/alert_report.h"
#include "platform/desktop_notifier.h"
#include "platform/tray_context.h"
#include "settings/companion_exchange.h"
#include "settings/context.h"

namespace zephlow::alerts {

inline constexpr char kAlertsFile[] = "alerts.json";

// The request of the session's place: the conditions path and query at
// `host`, local file "alerts.json"; nothing for a foreign place or none.
std::optional<settings::Request> AlertsRequest(const settings::Session& session,
                                               const std::string& host);

class AlertsFeature {
 public:
  using NotifierFactory =
      std::function<std::unique_ptr<platform::DesktopNotifier>()>;
  using ShowWarnings = std::function<void(const std::string& state)>;

  struct Options {
    std::string told_path;        // default: ToldAlertsPath()
    std::function<qint64()> now;  // default: the system clock, UTC seconds
  };

  // `make_notifier` is called when the first notification is due;
  // `show_warnings` opens the Warnings window of a state, for a
  // notification's "Show".
  AlertsFeature(settings::Context& ctx, platform::TrayContext& tray,
                NotifierFactory make_notifier, ShowWarnings show_warnings,
                Options options = {});
  ~AlertsFeature();
  AlertsFeature(const AlertsFeature&) = delete;
  AlertsFeature& operator=(const AlertsFeature&) = delete;

  // After a refresh of the conditions (or the option turned on): asks for
  // the place's alerts, tells what is new, marks the tray.
  void AfterRefresh();
  // The option was turned off: the mark and the tip line go.
  void Clear();

  // The alerts in effect, as the tray shows them.
  const std::vector<Alert>& InEffect() const { return in_effect_; }

 private:
  std::optional<AlertReport> Fetch(const settings::Request& request);
  void Tell(const AlertReport& report);
  void ShowInTray();
  platform::DesktopNotifier& Notifier();

  settings::Context& ctx_;
  platform::TrayContext& tray_;
  NotifierFactory make_notifier_;
  ShowWarnings show_warnings_;
  Options options_;
  std::unique_ptr<platform::DesktopNotifier> notifier_;

  std::string asked_place_;  // the request's path and query
  std::string state_;        // of the last answer
  std::vector<Alert> alerts_;
  std::vector<Alert> in_effect_;
  std::map<std::uint32_t, std::string> notified_states_;
  bool marked_ = false;
  // Takes the mark away when the last alert in effect ends between
  // refreshes.
  QTimer expiry_;
};

}  // namespace zephlow::alerts
