// "Start Zephlow when I log in": the user's XDG autostart entry,
// <autostart folder>/zephlow.desktop, which the desktop reads at login.
// Plain C++; the folder comes in from the caller (Platform::autostart_dir),
// so tests point it at a scratch folder.
#pragma once

#include <string>

namespace zephlow::platform {

inline constexpr char kAutostartFileName[] = "zephlow.desktop";
// The program the entry starts, in the program's directory.
inline constexpr char kProgramFileName[] = "zephlow";

// <autostart_dir>/zephlow.desktop.
std::string AutostartEntryPath(const std::string& autostart_dir);

// The entry's text for the program at `program_path` (an absolute path).
// Exec and TryExec name it, quoted as the desktop-entry format asks, so a
// folder with blanks, quotes or '%' starts the same program; once the
// program is gone the desktop skips the entry.
std::string AutostartEntryText(const std::string& program_path);

// True when the entry is there and the desktop would run it: not switched
// off by Hidden=true or X-GNOME-Autostart-enabled=false.
bool AutostartEnabled(const std::string& autostart_dir);

// Writes the entry (creating the folder) or removes it. False when that
// failed (or the path cannot be written into an entry), with a short reason
// in `*error` when given.
bool SetAutostart(const std::string& autostart_dir, bool on,
                  const std::string& program_path, std::string* error);

}  // namespace zephlow::platform
