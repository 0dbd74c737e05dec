// What the alerts' tests share: the test classes, the fixture files and
// the identifiers they hold.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include "alerts/alert_report.h"

int RunAlertDecisionTest(int argc, char** argv);
int RunAlertFilesTest(int argc, char** argv);
int RunAlertsFeatureTest(int argc, char** argv);
int RunAlertsAppTest(int argc, char** argv);
int RunTrayMarkTest(int argc, char** argv);

namespace zephlow::alerts::testing {

// tests/fixtures/alerts: the companion's answers (their README).
inline QString AlertsFixturePath(const QString& name) {
  return QStringLiteral(ZEPHLOW_ALERTS_FIXTURES) + "/" + name;
}

inline QByteArray AlertsFixture(const QString& name) {
  QFile file(AlertsFixturePath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline AlertReport FixtureReport(const QString& name) {
  return ReadAlertReport(AlertsFixture(name)).value_or(AlertReport{});
}

inline qint64 Utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate)
      .toSecsSinceEpoch();
}

inline constexpr char kChicagoAlert[] =
    "urn:oid:2.49.0.1.840.0.3b7c2f0e8a9d4c1b6e5f7a8d9c0b1e2f3a4b5c6d.001.1";
inline constexpr char kChicagoUpdate[] =
    "urn:oid:2.49.0.1.840.0.9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d.001.1";
inline constexpr char kChicagoCancel[] =
    "urn:oid:2.49.0.1.840.0.0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d.001.1";
// The bridge's recorded clock, 5:10 PM in Chicago: the advisory is in
// effect until 6:00 PM.
inline constexpr char kChicagoNow[] = "2026-01-14T23:10:00Z";

}  // namespace zephlow::alerts::testing
