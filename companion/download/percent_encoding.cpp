/*
 * Percent-encodes bytes for two uses that differ in what they leave alone. EncodeRequestTarget
 * keeps URL delimiters and existing escapes, while FileUri treats its input as a raw path and
 * escapes every "%".
 */
#include "companion/download/percent_encoding.h"

namespace zephlow::companion {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Explicit ranges keep the answer independent of the locale, unlike std::isalnum.
bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9');
}

bool IsUnreserved(unsigned char c) {
  return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsSubDelimiter(unsigned char c) {
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') ||
         (c >= 'a' && c <= 'f');
}

// The high four bits pick the first digit, the low four the second: 0xE9 becomes "%E9". The byte
// must be unsigned, or the shift could give a negative index.
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 0x0F];
}

}  // namespace

std::string EncodeRequestTarget(std::string_view target) {
  std::string out;
  out.reserve(target.size() + 16);
  for (std::size_t i = 0; i < target.size(); ++i) {
    const auto c = static_cast<unsigned char>(target[i]);
    // Both digits must lie inside the target, so "%2" at the end becomes "%252", while "a b%20c"
    // becomes "a%20b%20c" without escaping the escape twice.
    if (c == '%' && i + 2 < target.size() && IsHexDigit(target[i + 1]) &&
        IsHexDigit(target[i + 2])) {
      out.append(target.substr(i, 3));
      i += 2;
    } else if (IsUnreserved(c) || IsSubDelimiter(c) || c == ':' || c == '@' ||
               c == '/' || c == '?') {
      // "?" is allowed everywhere after the first one opens the query.
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string FileUri(std::string_view absolute_path) {
  std::string out = "file://";
  for (const char ch : absolute_path) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || c == '/') {
      out += ch;
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace zephlow::companion
