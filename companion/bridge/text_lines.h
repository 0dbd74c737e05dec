// Line helpers shared by the pages the bridge writes. Text from a source
// goes through SourceLine before it becomes a line of a page: Zephlow's
// reports show a page line by line and take a line "$$" as the end of a
// segment, so a source must neither bring control bytes nor a "$$" line of
// its own; the segment ends are the bridge's to write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

// The lines of `text` without their ends (LF, CR LF or CR); a line end at
// the very end gives no further empty line.
std::vector<std::string> SplitLines(std::string_view text);

// `line` without its blanks at either end equals `word`.
bool TrimmedEquals(std::string_view line, std::string_view word);

// `text` without control characters (C0, DEL, and C1 as UTF-8): a tab, a
// CR or an LF becomes a blank, anything else goes.
std::string WithoutControls(std::string_view text);

// One line of a source's text made fit for a page: without control
// characters. Nothing for a line that would read "$$" once blanks and
// double quotes are set aside (commas and all else inside a line stay).
std::optional<std::string> SourceLine(std::string_view line);

// Appends each line of a source's text (LF, CR LF or CR) as SourceLine
// makes it, ended by LF.
void AppendSourceText(std::string& page, std::string_view text);

}  // namespace zephlow::companion::bridge
