/*
 * Reads the bytes of an alerts file into an AlertReport and is strict about the frame but lenient
 * about the contents. A body that is not a JSON object, has another version or lacks the alerts
 * list gives nothing at all. Inside the list, a field that is missing or of the wrong type just
 * becomes empty, through the two small readers at the top.
 */
#include "alerts/alert_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace zephlow::alerts {
namespace {

std::string Text(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString().toStdString() : std::string();
}

// The offset in the text stays with the time, and UntilText later relies on it to show the place's
// clock.
QDateTime Time(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return QDateTime();
  const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
  return time.isValid() ? time : QDateTime();
}

}  // namespace

std::optional<AlertReport> ReadAlertReport(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  // A missing or non-numeric version becomes -1 and so fails the comparison too.
  if (root.value(QLatin1String("version")).toInt(-1) != kAlertsFileVersion) {
    return std::nullopt;
  }
  const QJsonValue list = root.value(QLatin1String("alerts"));
  // A missing list is not an answer, while an empty one is: it says that there are no alerts, and
  // the caller then clears the ones it holds.
  if (!list.isArray()) return std::nullopt;

  AlertReport report;
  report.place = Text(root, "place");
  report.state = Text(root, "state");
  report.zone = Text(root, "zone");
  for (const QJsonValue& entry : list.toArray()) {
    if (!entry.isObject()) continue;
    const QJsonObject object = entry.toObject();
    Alert alert;
    alert.id = Text(object, "id");
    // Told alerts and references are matched by id, so an alert without one could not be tracked.
    if (alert.id.empty()) continue;
    alert.event = Text(object, "event");
    alert.severity = Text(object, "severity");
    alert.urgency = Text(object, "urgency");
    alert.headline = Text(object, "headline");
    alert.areas = Text(object, "areas");
    alert.message_type = Text(object, "messageType");
    alert.onset = Time(object, "onset");
    alert.ends = Time(object, "ends");
    // Without a references array toArray() is empty and the loop does nothing.
    for (const QJsonValue& id :
         object.value(QLatin1String("references")).toArray()) {
      if (id.isString() && !id.toString().isEmpty()) {
        alert.references.push_back(id.toString().toStdString());
      }
    }
    report.alerts.push_back(std::move(alert));
  }
  return report;
}

}  // namespace zephlow::alerts
