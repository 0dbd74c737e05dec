/*
 * Converts byte strings for display, cuts them to one line and wraps text as literal markup.
 */
#include "platform/display_text.h"

#include <QStringDecoder>

namespace zephlow::platform {

QString DisplayText(const std::string& text) {
  // Stateless makes a sequence cut off at the end count as an error. A lone Latin-1 degree byte
  // (0xB0) is invalid UTF-8, so the whole text is then read as Latin-1.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(QByteArrayView(text.data(),
                                                  static_cast<qsizetype>(text.size())));
  if (!decoder.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

QString ExactRichText(const QString& text) {
  return QStringLiteral("<p style=\"white-space:pre\">") +
         text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace zephlow::platform
