// The settings-file format as pure text operations: look a value up in the
// file's bytes, or produce the bytes with one value set or one section
// removed. private_profile.cpp wraps these with the file, lock and rename.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::platform {

// The value of [section] key in `text`, trimmed, with one outer pair of
// matching quotes removed; empty when absent. Only the first section of
// the name is looked in. Not cut to any length.
std::string FindIniValue(std::string_view text, std::string_view section,
                         std::string_view key);

// `text` with [section] key = value set. Every other byte stays; an
// existing key keeps its spelling and place, and everything after its '='
// is replaced, so a rewrite gives the same line whatever value was there
// (one blank after '=' when the key has one before it); a new key follows the
// section's last non-blank line; a new section goes at the end. New lines
// end CR LF. CR and LF inside `value` become blanks.
std::string SetIniValue(std::string_view text, std::string_view section,
                        std::string_view key, std::string_view value);

// `text` without any [section] (its header and every line up to the next
// header). Text without the section comes back unchanged.
std::string RemoveIniSection(std::string_view text, std::string_view section);

}  // namespace zephlow::platform
