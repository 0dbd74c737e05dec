// Between the byte strings of the logic and the QStrings of the widgets.
#pragma once

#include <QString>
#include <string>

namespace zephlow::platform {

// UTF-8 when the bytes are valid UTF-8, otherwise single-byte Latin-1, so a
// page's degree sign shows either way.
QString DisplayText(const std::string& text);

// The text up to its first line break (CR or LF): what a one-line label
// shows.
std::string FirstLine(const std::string& text);

// Rich text that shows `text` character for character, for a place that
// decides by itself whether a text is rich (Qt's tool tips): drawn as a
// plain-text label draws `text`, markup in it visible, no run of blanks
// collapsed, every line end kept (a final one too), a lone CR the blank a
// plain label shows for it.
QString ExactRichText(const QString& text);

}  // namespace zephlow::platform
