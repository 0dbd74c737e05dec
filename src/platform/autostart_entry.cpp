#include "platform/autostart_entry.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/file_ops.h"
#include "platform/locked_file_edit.h"

namespace zephlow::platform {
namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// A string value of a desktop entry: the backslash is its escape.
std::string StringValue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// One Exec argument: quoted when it holds a reserved character, with '"',
// '`', '$' and '\' escaped inside the quotes; then escaped as a string
// value, and '%' doubled so no field code is read into it.
std::string ExecArgument(std::string_view argument) {
  std::string quoted;
  if (argument.find_first_of(kReserved) == std::string_view::npos) {
    quoted = argument;
  } else {
    quoted = "\"";
    for (const char c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += '"';
  }
  std::string out;
  for (const char c : StringValue(quoted)) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string AutostartEntryPath(const std::string& autostart_dir) {
  return autostart_dir + "/" + kAutostartFileName;
}

std::string AutostartEntryText(const std::string& program_path) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Zephlow\n"
         "Comment=Weather in the system tray, started at login\n"
         "Exec=" + ExecArgument(program_path) + "\n"
         "TryExec=" + StringValue(program_path) + "\n"
         "Icon=zephlow\n"
         "Terminal=false\n";
}

bool AutostartEnabled(const std::string& autostart_dir) {
  std::ifstream file(AutostartEntryPath(autostart_dir));
  if (!file) return false;
  bool in_entry = false;
  std::string line;
  while (std::getline(file, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      in_entry = text == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const auto equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(std::string_view(text).substr(0, equals));
    const std::string value = Trim(std::string_view(text).substr(equals + 1));
    if (key == "Hidden" && value == "true") return false;
    if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
  }
  return true;
}

bool SetAutostart(const std::string& autostart_dir, bool on,
                  const std::string& program_path, std::string* error) {
  const std::string path = AutostartEntryPath(autostart_dir);
  auto fail = [error](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (!on) {
    if (DeleteFile(path)) return true;
    return fail(path + ": " + std::strerror(errno));
  }
  // A line break cannot be carried by an Exec line.
  if (program_path.empty() || program_path.front() != '/' ||
      program_path.find_first_of("\r\n") != std::string::npos) {
    return fail("the program's path cannot go into an autostart entry");
  }
  errno = 0;
  if (!MakeDirectories(autostart_dir)) {
    // A file in the folder's place fails with no error number.
    return fail(autostart_dir + ": " +
                (errno != 0 ? std::strerror(errno) : "not a folder"));
  }
  if (!WriteFileAtomically(path, AutostartEntryText(program_path))) {
    return fail(path + ": " + std::strerror(errno));
  }
  return true;
}

}  // namespace zephlow::platform
