#include "companion/wallpaper/wallpaper_plan.h"

#include <cctype>

#include "companion/download/percent_encoding.h"

namespace zephlow::companion {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool KnownDesktop(std::string_view name, Desktop* desktop) {
  struct Entry {
    std::string_view name;
    Desktop desktop;
  };
  static constexpr Entry kNames[] = {
      {"GNOME", Desktop::kGnome},       {"Unity", Desktop::kGnome},
      {"Budgie", Desktop::kGnome},      {"Cinnamon", Desktop::kCinnamon},
      {"X-Cinnamon", Desktop::kCinnamon}, {"MATE", Desktop::kMate},
      {"XFCE", Desktop::kXfce},         {"KDE", Desktop::kKde},
  };
  for (const Entry& entry : kNames) {
    if (SameNameIgnoringCase(name, entry.name)) {
      *desktop = entry.desktop;
      return true;
    }
  }
  return false;
}

Command GsettingsSet(const char* schema, const char* key,
                     const std::string& value) {
  return {"gsettings", "set", schema, key, GVariantString(value)};
}

}  // namespace

Desktop DetectDesktop(std::string_view xdg_current_desktop) {
  while (true) {
    const std::size_t colon = xdg_current_desktop.find(':');
    Desktop desktop = Desktop::kOther;
    if (KnownDesktop(xdg_current_desktop.substr(0, colon), &desktop)) {
      return desktop;
    }
    if (colon == std::string_view::npos) return Desktop::kOther;
    xdg_current_desktop.remove_prefix(colon + 1);
  }
}

std::vector<WallpaperStep> DesktopSteps(Desktop desktop,
                                        const std::string& absolute_path) {
  const std::string uri = FileUri(absolute_path);
  switch (desktop) {
    case Desktop::kGnome:
      // The dark-style key is missing before GNOME 42.
      return {{GsettingsSet("org.gnome.desktop.background", "picture-uri", uri),
               false},
              {GsettingsSet("org.gnome.desktop.background", "picture-uri-dark",
                            uri),
               true}};
    case Desktop::kCinnamon:
      return {{GsettingsSet("org.cinnamon.desktop.background", "picture-uri",
                            uri),
               false}};
    case Desktop::kMate:
      return {{GsettingsSet("org.mate.background", "picture-filename",
                            absolute_path),
               false}};
    case Desktop::kKde:
      return {{{"plasma-apply-wallpaperimage", absolute_path}, false}};
    case Desktop::kXfce:
    case Desktop::kOther:
      break;
  }
  return {};
}

Command XfceListCommand() { return {"xfconf-query", "-c", "xfce4-desktop", "-l"}; }

std::vector<WallpaperStep> XfceSteps(std::string_view property_listing,
                                     const std::string& absolute_path) {
  static constexpr std::string_view kSuffix = "/last-image";
  std::vector<WallpaperStep> steps;
  while (!property_listing.empty()) {
    const std::size_t end = property_listing.find('\n');
    std::string_view property = property_listing.substr(0, end);
    while (!property.empty() &&
           (property.back() == '\r' || property.back() == ' ')) {
      property.remove_suffix(1);
    }
    if (property.size() > kSuffix.size() && property.front() == '/' &&
        property.substr(property.size() - kSuffix.size()) == kSuffix) {
      steps.push_back({{"xfconf-query", "-c", "xfce4-desktop", "-p",
                        std::string(property), "-s", absolute_path},
                       false});
    }
    if (end == std::string_view::npos) break;
    property_listing.remove_prefix(end + 1);
  }
  if (steps.empty()) {
    steps.push_back({{"xfconf-query", "-c", "xfce4-desktop", "-p",
                      "/backdrop/screen0/monitor0/workspace0/last-image", "-n",
                      "-t", "string", "-s", absolute_path},
                     false});
  }
  return steps;
}

std::vector<Command> FallbackCommands(const std::string& absolute_path) {
  return {{"feh", "--bg-fill", absolute_path},
          {"xwallpaper", "--zoom", absolute_path}};
}

Command CustomCommand(std::string_view setting,
                      const std::string& absolute_path) {
  Command command;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : setting) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) command.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) command.push_back(word);
  if (command.empty()) return command;

  bool placed = false;
  for (std::string& each : command) {
    if (each == "%f") {
      each = absolute_path;
      placed = true;
    }
  }
  if (!placed) command.push_back(absolute_path);
  return command;
}

std::string GVariantString(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace zephlow::companion
