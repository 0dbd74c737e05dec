// Where the program's files live. Shared by Zephlow and its companion.
#pragma once

#include <string>

namespace zephlow::platform {

// The settings file's bare name, as every caller passes it.
inline constexpr char kProfileFileName[] = "Zephlow.ini";

// $XDG_CONFIG_HOME/zephlow (default ~/.config/zephlow). Read from the
// environment at each call so tests can point it elsewhere.
std::string ConfigDir();

// $XDG_CACHE_HOME/zephlow (default ~/.cache/zephlow).
std::string CacheDir();

// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart): the desktop's
// folder of programs started at login, not one of ours.
std::string AutostartDir();

// $XDG_DATA_HOME/zephlow (default ~/.local/share/zephlow).
std::string DataDir();

// $XDG_STATE_HOME/zephlow (default ~/.local/state/zephlow): what the
// program keeps of its own between runs.
std::string StateDir();

// A bare name maps into ConfigDir(); a name holding '/' stands for itself.
std::string ResolveProfilePath(const std::string& file);

// The per-user store file (stands for the registry), next to the settings file.
std::string UserStorePath();

}  // namespace zephlow::platform
