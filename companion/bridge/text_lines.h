// Line helpers shared by the pages the bridge writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

// The lines of `text` without their ends (LF, CR LF or CR); a line end at
// the very end gives no further empty line.
std::vector<std::string> SplitLines(std::string_view text);

// `line` without its blanks at either end equals `word`.
bool TrimmedEquals(std::string_view line, std::string_view word);

}  // namespace zephlow::companion::bridge
