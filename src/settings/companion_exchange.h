// The exchange with the companion "ZFETCH1.scr": the two request forms, the
// wait for its status, the wallpaper hand-off and the file check.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "settings/session.h"

namespace zephlow::settings {

struct Request {
  std::string host;
  std::string path;
  std::string remote_file;
  std::string local_file;
};

// Writes [Stuff] dom1, url1, infile, outfile in that order.
void WriteConditionsRequest(const Request& request);
// Writes "urlg.dat" in the work directory: four lines ended by CR LF,
// replacing any earlier file.
bool WriteRequestFile(const Request& request, const std::string& work_dir);
// Writes [Setting] "Download" = "N". False when it could not be written
// (the settings file stayed locked past the lock's bound).
bool MarkDownloadPending();
// [Setting] "download" as it stands now.
std::string ReadDownloadStatus();

// Starts the companion by its full path in the program directory, with the
// work directory as its current directory. False when it could not start.
bool StartCompanion(platform::Platform& platform);

// Hourglass; the companion started with the image path as its one
// argument; default pointer. No status is read.
void HandToWallpaperSetter(platform::Platform& platform,
                           const std::string& path);

// FileHasData <- the file (relative to the work directory) exists and holds
// at least one byte.
void CheckFileHasData(Session& session, const platform::Platform& platform,
                      const std::string& path);

// One row of the wait table.
struct WaitRule {
  int poll_milliseconds;
  // Reads examined; the read after the last examined one ends the wait
  // with the limit message whatever it returned.
  int reads_examined;
  std::vector<std::string> stop_silently;      // e.g. "C"
  std::vector<std::string> stop_with_message;  // e.g. "X"
  std::string limit_message;
};

// The callers' rows. Every wait ends on "Y", "C" or "X"; but for the
// conditions' silent "C", a "C" or "X" shows the limit message.
WaitRule ConditionsWait();  // 1000 ms, 30, "C" silent, "X" message
WaitRule ImageWait();       // 1500 ms, 100, "C" and "X" message
WaitRule ForecastWait();    // 1500 ms, 200, "C" and "X" message
WaitRule WarningsWait();    // 1500 ms, 200, "C" and "X" message
WaitRule CamWait();         // 1500 ms, 200, "C" and "X" message
// The alerts request, in the background: 1000 ms, 30, every end silent (an
// empty limit message shows no box). The companion answers it within 20 s.
WaitRule AlertsWait();

enum class WaitOutcome { kDone, kStopped, kFailed, kTimedOut };

struct WaitResult {
  WaitOutcome outcome;
  std::string last_status;  // the last status read ("" if none)
  int reads = 0;
};

// repeat { if status is "Y": done; sleep; repaint; read; count;
//          past the limit: message, timed out; silent stop; message stop }.
// The messages carry the information icon. Input is not acted on during
// the wait (the real Sleeper holds it off; a WaitGuard is held). The wait
// sets the hourglass and leaves it on: each caller restores the pointer
// on its own paths. The caller copies last_status into FetchStatus.
WaitResult WaitForCompanion(const WaitRule& rule, platform::Platform& platform,
                            const std::function<void()>& repaint);

// StartCompanion, then WaitForCompanion. When the "N" could not be written
// (`pending_marked` false), a letter left by an earlier download would be
// taken for this one's: the companion is not started and the wait fails at
// once with its message.
WaitResult StartCompanionAndWait(bool pending_marked, const WaitRule& rule,
                                 platform::Platform& platform,
                                 const std::function<void()>& repaint);

}  // namespace zephlow::settings
