// ZFETCH1.scr: Zephlow's companion. Wiring only; see command_line.h.
#include <curl/curl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "companion/command_line.h"
#include "companion/diagnostics.h"
#include "companion/download/downloader.h"
#include "companion/fetch_run.h"
#include "companion/lock_wait.h"
#include "companion/wallpaper/wallpaper_setter.h"
#include "platform/ini_snapshot.h"
#include "settings/keys.h"

namespace {

void OnStopSignal(int) { zephlow::companion::RequestDownloadStop(); }

// A download stopped by a signal still ends with its status and without a
// stray temporary file.
void CatchStopSignals() {
  // Zeroed, so sa_flags lacks SA_RESTART: a blocking call cut short by one of these signals can
  // return EINTR instead of resuming.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zephlow::companion;
  namespace platform = zephlow::platform;
  namespace settings = zephlow::settings;
  const CommandLine line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const bool verbose =
      VerboseWanted(line.verbose, std::getenv(kVerboseEnvironment));
  // Every mode but kDownload returns inside the switch, before signal handlers, settings or curl
  // are touched.
  switch (line.mode) {
    case Mode::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case Mode::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case Mode::kUsageError:
      // A usage error exits with 2, which keeps it apart from the 1 of a failed download.
      std::fprintf(stderr, "ZFETCH1.scr: %s\nTry 'ZFETCH1.scr --help'.\n",
                   line.error.c_str());
      return 2;
    case Mode::kWallpaper:
      return RunWallpaper(line.image_path, verbose);
    case Mode::kAlmanac:
      std::puts(almanac::AlmanacLine(line.almanac).c_str());
      return 0;
    case Mode::kDownload:
      break;
  }
  // Comes before the slower steps: until the handlers are in place, SIGTERM would end the process
  // by default with no status written.
  CatchStopSignals();
  // Read once; only the status write at the end reads the file again.
  const platform::IniSnapshot ini =
      platform::IniSnapshot::Read(settings::kIniFile);
  // Has to precede RunDownload, whose closing status write takes the settings-file lock under this
  // policy.
  UseCompanionLockWait(ini);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Kept in a variable so that curl's cleanup, which pairs with the init above, runs before main
  // returns.
  const int status = RunDownload(ini, verbose);
  curl_global_cleanup();
  return status;
}
