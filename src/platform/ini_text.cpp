/*
 * Reads and edits settings text without touching a file. Text is split into lines held as byte
 * offsets, each line is classified, and a section search gives the range of lines to work on.
 * Lookups return a copy of the value, while edits build a new string from untouched slices of the
 * input and the changed part. Because slices are copied by offset, comments, odd spacing and mixed
 * line ends outside the edit survive.
 */
#include "platform/ini_text.h"

#include <cstddef>
#include <vector>

namespace zephlow::platform {
namespace {

constexpr std::string_view kBlanks = " \t\v\f";
constexpr std::string_view kCrLf = "\r\n";

// One line of the file: [begin, content_end) is its text, [content_end, end)
// its line end (CR LF, CR, LF or nothing on the last line).
struct Line {
  std::size_t begin;
  std::size_t content_end;
  std::size_t end;
};

// The lines cover the text without gaps, which lets the editors copy by offset. "a\r\nb" gives {0,
// 1, 3} and {3, 4, 4}; a line end at the very end of the text adds no empty line after it.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t stop = text.find_first_of(kCrLf, pos);
    if (stop == std::string_view::npos) {
      lines.push_back({pos, text.size(), text.size()});
      break;
    }
    std::size_t next = stop + 1;
    // CR LF must count as one line end, or each such line would be followed by a false blank one.
    if (text[stop] == '\r' && next < text.size() && text[next] == '\n') ++next;
    lines.push_back({pos, stop, next});
    pos = next;
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// Only ASCII letters are folded, whatever the locale; other bytes must match exactly.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

enum class Kind { kBlank, kComment, kSection, kKey, kOther };

struct Parsed {
  Kind kind = Kind::kOther;
  std::string_view name;  // section or key name, trimmed
  std::size_t equals = 0;  // offset of '=' within the line's text (kKey)
};

// The returned name is a view into the caller's text, which must outlive it. The order of the
// tests matters: "; a=1" is a comment, not a key. A line such as "[a=1" has no closing bracket, so
// it falls through and becomes a key named "[a".
Parsed ParseLine(std::string_view content) {
  Parsed parsed;
  const std::string_view body = Trim(content);
  if (body.empty()) {
    parsed.kind = Kind::kBlank;
    return parsed;
  }
  if (body.front() == ';') {
    parsed.kind = Kind::kComment;
    return parsed;
  }
  if (body.front() == '[') {
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      parsed.kind = Kind::kSection;
      parsed.name = Trim(body.substr(1, close - 1));
      return parsed;
    }
  }
  // Searched in the untrimmed line, so that the offset can be added to the line's begin: for "  a
  // = 1" it is 4.
  const std::size_t equals = content.find('=');
  if (equals != std::string_view::npos) {
    parsed.kind = Kind::kKey;
    parsed.name = Trim(content.substr(0, equals));
    parsed.equals = equals;
  }
  return parsed;
}

std::string_view Content(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.content_end - line.begin);
}

// Lines [first, last) of the first section called `section`; first is the
// header's index. Not found: first == npos.
struct SectionSpan {
  std::size_t header = std::string_view::npos;
  std::size_t end = 0;
};

// The span runs from the matching header to the next header of any name, or to the end of the
// lines. The end is exclusive, and `from` lets a caller go on after an earlier match.
SectionSpan FindSection(std::string_view text, const std::vector<Line>& lines,
                        std::string_view section, std::size_t from = 0) {
  SectionSpan span;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const Parsed parsed = ParseLine(Content(text, lines[i]));
    if (parsed.kind != Kind::kSection) continue;
    if (span.header != std::string_view::npos) {
      span.end = i;
      return span;
    }
    if (SameName(parsed.name, section)) span.header = i;
  }
  span.end = lines.size();
  return span;
}

// A line break inside a value would end its line early and turn the rest into a separate line.
std::string CleanValue(std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return clean;
}

bool EndsWithLineEnd(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

std::string FindIniValue(std::string_view text, std::string_view section,
                         std::string_view key) {
  const std::string_view wanted_section = Trim(section);
  const std::string_view wanted_key = Trim(key);
  const std::vector<Line> lines = SplitLines(text);
  const SectionSpan span = FindSection(text, lines, wanted_section);
  if (span.header == std::string_view::npos) return {};
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const std::string_view content = Content(text, lines[i]);
    const Parsed parsed = ParseLine(content);
    if (parsed.kind != Kind::kKey || !SameName(parsed.name, wanted_key)) {
      continue;
    }
    std::string_view value = Trim(content.substr(parsed.equals + 1));
    // The size test keeps a lone quote as it is, since it would otherwise match itself as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    // The first matching key wins; it is also the one SetIniValue rewrites, so a duplicate further
    // down affects neither.
    return std::string(value);
  }
  return {};
}

std::string SetIniValue(std::string_view text, std::string_view section,
                        std::string_view key, std::string_view value) {
  const std::string_view wanted_section = Trim(section);
  const std::string_view wanted_key = Trim(key);
  const std::string clean = CleanValue(value);
  const std::vector<Line> lines = SplitLines(text);
  const SectionSpan span = FindSection(text, lines, wanted_section);

  std::string out;
  out.reserve(text.size() + wanted_key.size() + clean.size() + 16);

  if (span.header == std::string_view::npos) {
    out.append(text);
    if (!text.empty()) {
      if (!EndsWithLineEnd(text)) out.append(kCrLf);
      // One blank line separates the new section from what precedes it, unless one is there
      // already. "a=1" first gets its missing line end, then the blank line, then the header.
      const bool last_blank =
          !lines.empty() &&
          ParseLine(Content(text, lines.back())).kind == Kind::kBlank;
      if (!last_blank) out.append(kCrLf);
    }
    out.append("[").append(wanted_section).append("]\r\n");
    out.append(wanted_key).append("=").append(clean).append(kCrLf);
    return out;
  }

  // Starting at the header puts the first key of an empty section directly below it. Comments and
  // unrecognised lines count as filled, so a new key goes after them but before the blank lines
  // that precede the next section.
  std::size_t last_filled = span.header;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const std::string_view content = Content(text, lines[i]);
    const Parsed parsed = ParseLine(content);
    if (parsed.kind != Kind::kBlank) last_filled = i;
    if (parsed.kind != Kind::kKey || !SameName(parsed.name, wanted_key)) {
      continue;
    }
    // Keep the key as written and its '='. The old value and the blanks
    // after '=' go: kept, a value written with a leading blank would gain
    // one more at every rewrite. "a = 1" stays in its style: one blank
    // after '=' when there is one before it.
    const std::size_t keep = parsed.equals + 1;
    out.append(text.substr(0, lines[i].begin + keep));
    // The test for an offset above 0 keeps the index valid when the line begins with '='.
    if (parsed.equals > 0 &&
        kBlanks.find(content[parsed.equals - 1]) != std::string_view::npos) {
      out.append(" ");
    }
    out.append(clean);
    // Copying resumes at the old line end, so a line that ended in LF, or in nothing, stays that
    // way.
    out.append(text.substr(lines[i].content_end));
    return out;
  }

  const Line& after = lines[last_filled];
  out.append(text.substr(0, after.end));
  // Equal offsets mean the text stops without a line end; without this the new key would be joined
  // to that last line.
  if (after.end == after.content_end) out.append(kCrLf);
  out.append(wanted_key).append("=").append(clean).append(kCrLf);
  out.append(text.substr(after.end));
  return out;
}

// Copies the stretches between matching sections and skips the sections themselves. Removing "a"
// from "[a]\nx=1\n[b]\ny=2\n" cuts bytes 0 to 8 and leaves "[b]\ny=2\n".
std::string RemoveIniSection(std::string_view text, std::string_view section) {
  const std::string_view wanted_section = Trim(section);
  const std::vector<Line> lines = SplitLines(text);
  std::string out;
  std::size_t copied_to = 0;  // byte offset copied so far
  std::size_t from = 0;
  while (true) {
    const SectionSpan span = FindSection(text, lines, wanted_section, from);
    if (span.header == std::string_view::npos) break;
    const std::size_t cut_begin = lines[span.header].begin;
    const std::size_t cut_end =
        span.end < lines.size() ? lines[span.end].begin : text.size();
    out.append(text.substr(copied_to, cut_begin - copied_to));
    copied_to = cut_end;
    // The search resumes at the header that ended this section, not after it, so a second section
    // of the same name right behind is removed too. The end always lies past the found header, so
    // the loop advances.
    from = span.end;
  }
  out.append(text.substr(copied_to));
  return out;
}

}  // namespace zephlow::platform
