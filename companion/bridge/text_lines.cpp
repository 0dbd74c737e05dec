/*
 * Cuts source text into lines and cleans them for a page. AppendSourceText splits first and cleans
 * afterwards, since WithoutControls turns line ends into blanks and would leave nothing to split
 * at. SourceLine can refuse a line, and a refused line leaves no empty line behind.
 */
#include "companion/bridge/text_lines.h"

namespace zephlow::companion::bridge {
namespace {

// The line reads "$$" once blanks and quotes are set aside.
bool ReadsAsSegmentEnd(std::string_view piece) {
  std::size_t dollars = 0;
  for (const char c : piece) {
    if (c == ' ' || c == '\t' || c == '"') continue;
    // Counts as it scans: "$ $" ends with two and matches, while a third dollar or another kind of
    // character stops it at once.
    if (c != '$' || ++dollars > 2) return false;
  }
  return dollars == 2;
}

}  // namespace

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
    // CR LF counts as one line end; without this step "a\r\nb" would give an empty line between a
    // and b.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return lines;
}

bool TrimmedEquals(std::string_view line, std::string_view word) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    line.remove_prefix(1);
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  return line == word;
}

std::string WithoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\r' || c == '\n') {
      out += ' ';
    } else if (c < 0x20 || c == 0x7F) {
      continue;
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      ++i;  // U+0080 to U+009F
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> SourceLine(std::string_view line) {
  std::string clean = WithoutControls(line);
  // Tested after cleaning, because dropping a control byte can itself bring two dollars together.
  if (ReadsAsSegmentEnd(clean)) return std::nullopt;
  return clean;
}

void AppendSourceText(std::string& page, std::string_view text) {
  for (const std::string& line : SplitLines(text)) {
    if (auto kept = SourceLine(line)) page += *kept + "\n";
  }
}

}  // namespace zephlow::companion::bridge
