#include "companion/wallpaper/wallpaper_setter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "companion/companion_keys.h"
#include "companion/diagnostics.h"
#include "companion/wallpaper/process_runner.h"
#include "companion/run_log.h"
#include "companion/wallpaper/wallpaper_copy.h"
#include "companion/wallpaper/wallpaper_plan.h"
#include "platform/locked_file_edit.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::companion {
namespace {

constexpr char kDefaultPath[] = "/usr/local/bin:/usr/bin:/bin";

std::string Environment(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string(fallback);
}

int Finish(const std::string& image, const std::string& outcome, bool ok,
           bool verbose) {
  AppendRunLog(LogSafe("wallpaper " + image + ": " + outcome, 600));
  if (!ok) ReportProblem(verbose, outcome);
  return ok ? 0 : 1;
}

// Runs the steps; false when a step that is not optional failed.
bool RunSteps(const std::vector<WallpaperStep>& steps, std::string* failure) {
  for (const WallpaperStep& step : steps) {
    const ProcessResult result = RunProgram(step.command, false);
    if ((!result.started || result.exit_code != 0) && !step.optional) {
      *failure = step.command.front() +
                 (result.started
                      ? " ended with status " + std::to_string(result.exit_code)
                      : " could not be started");
      return false;
    }
  }
  return true;
}

// Puts `image` (absolute) on the desktop; `outcome` says how or why not.
bool SetDesktopImage(const std::string& image, std::string* outcome) {
  const std::string path_variable = Environment("PATH", kDefaultPath);
  std::string failure;
  const auto done = [&](bool ok, const std::string& how) {
    *outcome = ok ? how : failure;
    return ok;
  };

  const std::string custom = platform::ReadIniValue(
      kSectionCompanion, kKeyWallpaperCommand, settings::kIniFile);
  if (!custom.empty()) {
    const Command command = CustomCommand(custom, image);
    if (command.empty()) {
      failure = "empty WallpaperCommand";
      return done(false, {});
    }
    return done(RunSteps({{command, false}}, &failure),
                "set by " + command.front());
  }

  const Desktop desktop = DetectDesktop(Environment("XDG_CURRENT_DESKTOP"));
  if (desktop == Desktop::kXfce &&
      !FindProgram("xfconf-query", path_variable).empty()) {
    const ProcessResult listing = RunProgram(XfceListCommand(), true);
    const bool ok = listing.started && listing.exit_code == 0 &&
                    RunSteps(XfceSteps(listing.output, image), &failure);
    if (failure.empty() && !ok) failure = "xfconf-query could not list monitors";
    return done(ok, "set by xfconf-query");
  }
  const std::vector<WallpaperStep> steps = DesktopSteps(desktop, image);
  if (!steps.empty() &&
      !FindProgram(steps.front().command.front(), path_variable).empty()) {
    return done(RunSteps(steps, &failure),
                "set by " + steps.front().command.front());
  }
  for (const Command& command : FallbackCommands(image)) {
    if (FindProgram(command.front(), path_variable).empty()) continue;
    return done(RunSteps({{command, false}}, &failure),
                "set by " + command.front());
  }
  failure = "no wallpaper tool found for this desktop";
  return done(false, {});
}

}  // namespace

int RunWallpaper(const std::string& image_argument, bool verbose) {
  char resolved[PATH_MAX];
  if (image_argument.empty() ||
      ::realpath(image_argument.c_str(), resolved) == nullptr) {
    return Finish(image_argument,
                  "no such image (" + std::string(std::strerror(errno)) + ")",
                  false, verbose);
  }
  const std::string image = resolved;
  struct stat info {};
  if (::stat(image.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return Finish(image, "not a regular file", false, verbose);
  }

  // One run at a time in the folder, so that one run cannot remove the copy
  // that another has just put on the desktop.
  const std::string dir = WallpaperCopyDir();
  if (!platform::MakeDirectories(dir)) {
    return Finish(image, "cannot make " + dir, false, verbose);
  }
  const platform::FileLock lock(dir + "/.lock");
  if (!lock.held()) return Finish(image, dir + " is busy", false, verbose);
  const CopyResult copy = CopyIntoFolder(image, dir);
  if (!copy.ok) return Finish(image, copy.problem, false, verbose);

  std::string outcome;
  const bool ok = SetDesktopImage(copy.path, &outcome);
  const std::string name = copy.path.substr(copy.path.rfind('/') + 1);
  if (ok) {
    RemoveOtherCopies(dir, name);
  } else {
    // The desktop still shows the earlier copy.
    ::unlink(copy.path.c_str());
  }
  return Finish(image, "as " + copy.path + ": " + outcome, ok, verbose);
}

}  // namespace zephlow::companion
