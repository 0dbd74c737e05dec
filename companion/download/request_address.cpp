/*
 * Turns a loosely written host setting, a path and a file name into one URL, or into a reason for
 * refusing. BuildAddress peels the host text from the left (scheme, authority, path prefix),
 * checks the authority strictly, and percent-encodes just the part after it. Refusals leave ok
 * false and carry their text in problem.
 */
#include "companion/download/request_address.h"

#include <cctype>

#include "companion/download/percent_encoding.h"

namespace zephlow::companion {
namespace {

Address Refuse(std::string problem) {
  Address address;
  address.problem = std::move(problem);
  return address;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Five digits at most keep value at 99999 or below, so it cannot overflow. "0" and "65536" are
// refused; "00080" passes as 80.
bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsHostNameByte(unsigned char c) {
  // Bytes above ASCII pass for international names; curl converts them.
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c >= 0x80;
}

// "name", "name:port", "[v6]" or "[v6]:port".
bool IsAuthority(std::string_view authority) {
  // The caller must rule out an empty authority first, because front() needs a character.
  std::string_view port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // A missing "]" and the empty "[]" are both refused. What follows checks just the characters
    // between the brackets, not whether they form a valid address.
    if (close == std::string_view::npos || close == 1) return false;
    for (const char c : authority.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' &&
          c != '.') {
        return false;
      }
    }
    const std::string_view rest = authority.substr(close + 1);
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    return IsPort(rest.substr(1));
  }
  std::string_view name = authority;
  // Splitting at the first colon leaves "1:80" as the port of "a:1:80", which IsPort refuses; an
  // IPv6 address therefore needs its brackets. "name:" fails as well, its port being empty.
  if (const std::size_t colon = authority.find(':');
      colon != std::string_view::npos) {
    name = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!IsPort(port)) return false;
  }
  if (name.empty()) return false;
  for (const char c : name) {
    if (!IsHostNameByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

Address BuildAddress(std::string_view host, std::string_view path,
                     std::string_view remote_file) {
  std::string_view rest = TrimBlanks(host);
  std::string scheme = "https";
  if (const std::size_t mark = rest.find("://"); mark != std::string_view::npos) {
    scheme = Lowered(rest.substr(0, mark));
    if (scheme != "http" && scheme != "https") {
      return Refuse("unsupported scheme \"" + scheme + "\"");
    }
    rest.remove_prefix(mark + 3);
  }
  // Without a slash, find gives npos and substr then takes the whole rest as the authority.
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  std::string_view prefix =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  while (!prefix.empty() && prefix.back() == '/') prefix.remove_suffix(1);

  if (authority.empty()) return Refuse("no host");
  // IsAuthority would refuse "@" too; testing it first gives the log a more exact reason.
  if (authority.find('@') != std::string_view::npos) {
    return Refuse("host carries user information");
  }
  if (!IsAuthority(authority)) return Refuse("not a host name or port");

  std::string target(prefix);
  if (path.empty() || path.front() != '/') target += '/';
  target += path;
  target += remote_file;

  Address address;
  address.ok = true;
  address.url = scheme + "://" + std::string(authority) +
                EncodeRequestTarget(target);
  return address;
}

}  // namespace zephlow::companion
