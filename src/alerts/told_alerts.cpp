/*
 * Keeps the list of alerts already told in a versioned JSON file, so that a restart does not
 * notify them again. Loading accepts whatever it finds: an unusable file gives an empty list and
 * an unusable entry is skipped or gets default values. Saving writes the whole list in its order,
 * oldest first, which loading depends on when it cuts the list to size.
 */
#include "alerts/told_alerts.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/config_paths.h"
#include "platform/file_ops.h"

namespace zephlow::alerts {
namespace {

constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Whole seconds in UTC survive the trip through text: 0 is written as 1970-01-01T00:00:00Z and
// reads back as 0.
QString UtcText(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

}  // namespace

std::string ToldAlertsPath() {
  return platform::StateDir() + "/told-alerts.json";
}

// An empty result can mean no file, a file too large or another version. The caller cannot tell
// these apart and treats every alert as new.
std::vector<ToldAlert> LoadToldAlerts(const std::string& path) {
  std::vector<ToldAlert> told;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
    return told;
  }
  // Broken JSON gives a null document, whose object is empty, so the version check below turns it
  // away as well.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  const QJsonObject root = document.object();
  if (root.value(QLatin1String("version")).toInt(-1) != kToldAlertsVersion) {
    return told;
  }
  for (const QJsonValue& entry : root.value(QLatin1String("told")).toArray()) {
    const QJsonObject object = entry.toObject();
    ToldAlert alert;
    alert.id = object.value(QLatin1String("id")).toString().toStdString();
    if (alert.id.empty()) continue;
    // JSON numbers are doubles, which hold every 32-bit value exactly. The range is checked before
    // the cast, because casting a double that does not fit is undefined; such a number becomes 0,
    // meaning no open notification.
    const double number =
        object.value(QLatin1String("notification")).toDouble(0);
    alert.notification = number >= 0 && number <= 4294967295.0
                             ? static_cast<std::uint32_t>(number)
                             : 0;
    const QDateTime until = QDateTime::fromString(
        object.value(QLatin1String("until")).toString(), Qt::ISODate);
    // An unreadable time becomes 0, which PruneToldAlerts replaces with a time counted from then
    // on.
    alert.until = until.isValid() ? until.toSecsSinceEpoch() : 0;
    told.push_back(std::move(alert));
  }
  if (told.size() > kMaxToldAlerts) {
    // Cuts from the front, where the oldest entries are.
    told.erase(told.begin(), told.end() - kMaxToldAlerts);
  }
  return told;
}

// The file is replaced as a whole, so a write that fails midway does not leave half a list; the
// result tells the caller whether it worked.
bool SaveToldAlerts(const std::string& path,
                    const std::vector<ToldAlert>& told) {
  QJsonArray entries;
  for (const ToldAlert& alert : told) {
    entries.append(QJsonObject{
        {QStringLiteral("id"), QString::fromStdString(alert.id)},
        {QStringLiteral("notification"),
         static_cast<double>(alert.notification)},
        {QStringLiteral("until"), UtcText(alert.until)},
    });
  }
  const QJsonObject root{{QStringLiteral("version"), kToldAlertsVersion},
                         {QStringLiteral("told"), entries}};
  // The folder is made when it is missing.
  return platform::WriteFileAtomically(
      path, QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString());
}

}  // namespace zephlow::alerts
