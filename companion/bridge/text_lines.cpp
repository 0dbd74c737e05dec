/*
 * Splits text into lines whatever their line ends, and compares a line with a word regardless of
 * surrounding blanks.
 */
#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF counts as one end; without this step "a\r\nb" would give an empty line between "a" and
    // "b".
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return lines;
}

// Only `line` is trimmed, so a `word` with outer blanks never matches.
bool TrimmedEquals(std::string_view line, std::string_view word) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    line.remove_prefix(1);
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  return line == word;
}

}  // namespace zephlow::companion::bridge
