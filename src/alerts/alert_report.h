// The alerts file the companion writes ("alerts.json",
// docs/alerts-file.md), read into plain values. Pure: bytes in, report out.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <string>
#include <vector>

namespace zephlow::alerts {

inline constexpr int kAlertsFileVersion = 1;

struct Alert {
  std::string id;
  std::string event;
  std::string severity;
  std::string urgency;
  std::string headline;
  std::string areas;
  std::string message_type;  // "Alert", "Update", "Cancel"
  std::vector<std::string> references;
  // On the place's clock (their offset kept); invalid when not given.
  QDateTime onset;
  QDateTime ends;

  bool IsCancel() const { return message_type == "Cancel"; }
  bool IsUpdate() const { return message_type == "Update"; }
};

struct AlertReport {
  std::string place;
  std::string state;  // "IL"
  std::string zone;
  std::vector<Alert> alerts;
};

// Nothing when `body` is not a version-1 alerts file. An alert without an
// identifier is left out; a time that cannot be read counts as not given.
std::optional<AlertReport> ReadAlertReport(const QByteArray& body);

}  // namespace zephlow::alerts
