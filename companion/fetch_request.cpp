/*
 * Turns the text of a request file into a structured request and decides whether a request may be
 * carried out. ParseRequestFile splits the text into lines and passes the first through
 * HostOfRequestLine; CheckRequest then tests the host and has IsPlainFileName and IsReservedName
 * judge the local name. Nothing here touches the disk or keeps state, so CheckRequest serves just
 * as well for a request that did not come from a file.
 */
#include "companion/fetch_request.h"

#include <vector>

namespace zephlow::companion {
namespace {

constexpr std::string_view kCamPrefix = "webcam.http";

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

std::string HostOfRequestLine(std::string_view first_line) {
  std::string_view line = TrimBlanks(first_line);
  // The prefix is matched with exact letter case, after blanks around the line are gone.
  if (line.substr(0, kCamPrefix.size()) != kCamPrefix) return std::string(line);
  line.remove_prefix(kCamPrefix.size());
  // "webcam.http://name" and "webcam.https://name" read as the scheme the
  // prefix already spells out.
  if (line.substr(0, 3) == "://") return "http" + std::string(line);
  if (line.substr(0, 4) == "s://") return "http" + std::string(line);
  return std::string(line);
}

ParsedRequest ParseRequestFile(std::string_view text) {
  std::vector<std::string_view> lines;
  // Reading stops after four lines, so later text is ignored. A blank line counts as a line, but
  // nothing is added after a final line end: "a\nb\nc\n" gives three lines and is refused.
  while (!text.empty() && lines.size() < 4) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    // CR LF is skipped as one line end; taken as two, it would add an empty line and shift the
    // fields after it.
    const std::size_t skip =
        (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ? 2
            : 1;
    text.remove_prefix(end + skip);
  }
  ParsedRequest parsed;
  if (lines.size() < 4) {
    parsed.problem = "request file holds " + std::to_string(lines.size()) +
                     " of its 4 lines";
    return parsed;
  }
  parsed.request.host = HostOfRequestLine(lines[0]);
  parsed.request.path = std::string(lines[1]);
  parsed.request.remote_file = std::string(lines[2]);
  parsed.request.local_file = std::string(lines[3]);
  parsed.request.source = RequestSource::kRequestFile;
  parsed.ok = true;
  return parsed;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (const char ch : name) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and would fail
    // as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool IsReservedName(std::string_view name) {
  // Lower case: the comparisons lower only the name.
  for (const std::string_view prefix :
       {"zephlow", "zfetch1", "user-store.ini", "companion.log"}) {
    if (StartsWithNoCase(name, prefix)) return true;
  }
  return EndsWithNoCase(name, ".lock") ||
         (name.size() == 8 && StartsWithNoCase(name, "urlg.dat"));
}

std::string CheckRequest(const FetchRequest& request) {
  // Path and remote file may both be empty; that asks for the root of the host.
  if (TrimBlanks(request.host).empty()) return "no host";
  if (!IsPlainFileName(request.local_file)) {
    return "local name is not a plain file name";
  }
  if (IsReservedName(request.local_file)) {
    return "local name is one of Zephlow's own files";
  }
  return {};
}

}  // namespace zephlow::companion
