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

}  // namespace zephlow::platform
