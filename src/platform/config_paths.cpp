/*
 * Builds each of the program's paths as a string from an environment variable or a default under
 * the home directory, creating and checking nothing on disk.
 */
#include "platform/config_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zephlow::platform {
namespace {

std::string HomeDir() {
  // An empty HOME counts as unset; the user database is asked next.
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
    return entry->pw_dir;
  }
  return "/tmp";
}

// The XDG rule: the variable when it holds an absolute path, else the
// fallback under the home directory.
std::string XdgBase(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A relative value is ignored like an unset one. Trailing slashes are then cut, so /a/cfg//
  // gives /a/cfg; the size test keeps a lone slash from becoming empty.
  std::string base = (value && value[0] == '/') ? std::string(value)
                                                : HomeDir() + "/" + fallback;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

std::string XdgDir(const char* variable, const char* fallback) {
  return XdgBase(variable, fallback) + "/zephlow";
}

}  // namespace

std::string ConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }

std::string CacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

std::string AutostartDir() {
  return XdgBase("XDG_CONFIG_HOME", ".config") + "/autostart";
}

std::string DataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::string StateDir() { return XdgDir("XDG_STATE_HOME", ".local/state"); }

std::string ResolveProfilePath(const std::string& file) {
  // Even ./a.ini holds a slash, so it comes back unchanged.
  if (file.find('/') != std::string::npos) return file;
  return ConfigDir() + "/" + file;
}

std::string UserStorePath() { return ConfigDir() + "/user-store.ini"; }

}  // namespace zephlow::platform
