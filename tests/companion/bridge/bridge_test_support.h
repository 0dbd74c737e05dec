// What the bridge's tests share: the recorded answers, and the labels that
// Zephlow's own parser fills from a conditions file.
#pragma once

#include <QFile>
#include <QString>
#include <string>

#include "conditions/parse_conditions.h"

namespace zephlow::testing {

inline std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A file of tests/fixtures/bridge/recorded (the recorded answers as found).
inline std::string Recorded(const char* name) {
  return ReadFileBytes(QStringLiteral(ZEPHLOW_BRIDGE_FIXTURES "/recorded/") +
                       QString::fromLatin1(name));
}

// What a one-line label shows: its text up to the first line break.
inline QString Shown(const conditions::ParseResult& result,
                     conditions::Field field) {
  const auto& label = result.Label(field);
  if (!label) return QStringLiteral("<unset>");
  const std::string& text = *label;
  return QString::fromStdString(text.substr(0, text.find_first_of("\r\n")));
}

}  // namespace zephlow::testing
