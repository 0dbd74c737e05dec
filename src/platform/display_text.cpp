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
  // The rich-text reader takes a line end for a blank to collapse, drops a
  // CR and the last line end: each line end becomes a <br/>, and a lone CR
  // the blank a plain-text label draws for it.
  const QString escaped = text.toHtmlEscaped();
  QString body;
  body.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    const QChar c = escaped.at(i);
    if (c == u'\r' && i + 1 < escaped.size() && escaped.at(i + 1) == u'\n') {
      // A plain label draws CR LF as one line end.
      body += QStringLiteral("<br/>");
      ++i;
    } else if (c == u'\n') {
      body += QStringLiteral("<br/>");
    } else if (c == u'\r') {
      body += u' ';
    } else {
      body += c;
    }
  }
  return QStringLiteral("<p style=\"white-space:pre\">") + body +
         QStringLiteral("</p>");
}

}  // namespace zephlow::platform
