#include "images/picture_description.h"

#include <QLocale>

namespace zephlow::images {

QString PictureDescription(const QString& subject, const QDateTime& arrived) {
  if (!arrived.isValid()) return subject + QStringLiteral(", none shown");
  // The clock as the main window's times read: "3:50 PM CST".
  QString when = QLocale::c().toString(arrived.time(), QStringLiteral("h:mm AP"));
  const QString zone = arrived.timeZoneAbbreviation();
  if (!zone.isEmpty()) when += QLatin1Char(' ') + zone;
  return subject + QStringLiteral(", ") + when;
}

}  // namespace zephlow::images
