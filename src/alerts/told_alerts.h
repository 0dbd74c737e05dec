// The alerts Zephlow has told about, kept across runs in
// $XDG_STATE_HOME/zephlow/told-alerts.json (docs/alerts-file.md): a JSON
// file of our own with a version, written whole through a temporary file
// and a rename.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

namespace zephlow::alerts {

inline constexpr int kToldAlertsVersion = 1;
inline constexpr std::size_t kMaxToldAlerts = 200;

struct ToldAlert {
  std::string id;
  // The notification that shows it; 0 when none does any more (replaced,
  // closed, or a cancellation, which is never shown).
  std::uint32_t notification = 0;
  qint64 until = 0;  // seconds since the epoch, UTC
};

// "$XDG_STATE_HOME/zephlow/told-alerts.json".
std::string ToldAlertsPath();

// The entries, oldest first; none when the file is missing, unreadable or
// of another version.
std::vector<ToldAlert> LoadToldAlerts(const std::string& path);

// Writes the entries (the folder made when missing). False when it could
// not be written; the earlier file then stays as it was.
bool SaveToldAlerts(const std::string& path,
                    const std::vector<ToldAlert>& told);

}  // namespace zephlow::alerts
