/*
 * Stores one menu caption as a small JSON file in the state folder and reads it back. Both
 * directions share PathIn and kVersion, so a file written under another version number reads as no
 * place at all. Trouble shows only in the result: nullopt from the reader, false from the writer.
 */
#include "shell/last_place.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/file_ops.h"

namespace zephlow::shell {
namespace {

constexpr int kVersion = 1;
// A caption is a line of the menu; anything longer is not ours.
constexpr qint64 kMostBytes = 4096;

std::string PathIn(const std::string& state_dir) {
  return state_dir + "/" + kLastPlaceFile;
}

}  // namespace

std::optional<QString> ReadLastPlace(const std::string& state_dir) {
  if (state_dir.empty()) return std::nullopt;
  QFile file(QString::fromStdString(PathIn(state_dir)));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMostBytes) {
    return std::nullopt;
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  const QJsonObject object = document.object();
  // Text that is not JSON gives an empty object, and toInt() gives 0 for a missing or non-numeric
  // version, so both are turned away here as well.
  if (object.value(QStringLiteral("version")).toInt() != kVersion) {
    return std::nullopt;
  }
  const QJsonValue caption = object.value(QStringLiteral("caption"));
  if (!caption.isString() || caption.toString().isEmpty()) return std::nullopt;
  return caption.toString();
}

bool WriteLastPlace(const std::string& state_dir, const QString& caption) {
  if (state_dir.empty() || !QDir().mkpath(QString::fromStdString(state_dir))) {
    return false;
  }
  const QJsonObject object{{QStringLiteral("version"), kVersion},
                           {QStringLiteral("caption"), caption}};
  const QByteArray text = QJsonDocument(object).toJson();
  return platform::WriteFileAtomically(PathIn(state_dir), text.toStdString());
}

}  // namespace zephlow::shell
