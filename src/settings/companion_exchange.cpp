/*
 * Passes a download to the companion program and polls the settings file for its one-letter
 * answer. A caller writes a request in one of two forms, marks the download pending, and then
 * starts the companion and waits under a WaitRule. The pending mark has to come before the start,
 * since the same key carries the answer back. Afterwards CheckFileHasData tells whether the
 * download left any bytes.
 */
#include "settings/companion_exchange.h"

#include <algorithm>

#include "platform/file_ops.h"
#include "platform/private_profile.h"
#include "platform/wait_guard.h"
#include "settings/keys.h"

namespace zephlow::settings {
namespace {

std::string CompanionProgram(const platform::Platform& platform) {
  return platform.program_dir + "/" + kCompanionProgram;
}

// A file named relative to the work directory, as every data file is.
std::string InWorkDir(const platform::Platform& platform,
                      const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return platform.work_dir + "/" + path;
}

// One line of the request file: a CR or LF inside a field would shift the
// companion's reading of every later line.
std::string RequestLine(const std::string& field) {
  std::string line = field;
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "\r\n";
}

void ShowLimitMessage(const WaitRule& rule, platform::Platform& platform) {
  if (rule.limit_message.empty()) return;
  platform.messages.Show(rule.limit_message,
                         platform::MessageIcon::kInformation);
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

constexpr char kDataMessage[] =
    "Error getting data.  Please try again in a few minutes.";
constexpr char kImageMessage[] =
    "Error getting image.  Please try again in a few minutes.";
constexpr char kForecastMessage[] =
    "Error getting forecast.  Please try again in a few minutes.";
constexpr char kWarningsMessage[] =
    "Error getting Warning data.  Please try again in a few minutes.";

}  // namespace

void WriteConditionsRequest(const Request& request) {
  platform::WriteIniValue(kSectionStuff, kKeyDom1, request.host, kIniFile);
  platform::WriteIniValue(kSectionStuff, kKeyUrl1, request.path, kIniFile);
  platform::WriteIniValue(kSectionStuff, kKeyInfile, request.remote_file,
                          kIniFile);
  platform::WriteIniValue(kSectionStuff, kKeyOutfile, request.local_file,
                          kIniFile);
}

bool WriteRequestFile(const Request& request, const std::string& work_dir) {
  // The fields are told apart by their position alone, so an empty one still gets its own CR LF
  // line.
  const std::string text = RequestLine(request.host) +
                           RequestLine(request.path) +
                           RequestLine(request.remote_file) +
                           RequestLine(request.local_file);
  return platform::WriteFileAtomically(work_dir + "/" + kRequestFile, text);
}

// This overwrites the letter of the previous download. Callers hand the result to
// StartCompanionAndWait as pending_marked.
bool MarkDownloadPending() {
  return platform::WriteIniValue(kSectionSetting, kKeyDownloadWrite,
                                 kStatusPending, kIniFile) != 0;
}

std::string ReadDownloadStatus() {
  return platform::ReadIniValue(kSectionSetting, kKeyDownloadRead, kIniFile);
}

bool StartCompanion(platform::Platform& platform) {
  return platform.launcher.Start(CompanionProgram(platform), {},
                                 platform.work_dir);
}

// Nothing waits here and a failed start is not reported, so the pointer can go back at once.
void HandToWallpaperSetter(platform::Platform& platform,
                           const std::string& path) {
  platform.cursor.SetHourglass();
  platform.launcher.Start(CompanionProgram(platform), {path},
                          platform.work_dir);
  platform.cursor.SetDefault();
}

void CheckFileHasData(Session& session, const platform::Platform& platform,
                      const std::string& path) {
  // Cleared first, so an empty path leaves no answer from an earlier file.
  session.FileHasData = false;
  if (path.empty()) return;
  session.FileHasData = platform::FileLength(InWorkDir(platform, path)) > 0;
}

// The limit falls at read 31, after about 31 seconds of sleeping.
WaitRule ConditionsWait() {
  return {1000, 30, {kStatusNotConnected}, {kStatusError}, kDataMessage};
}

// The companion writes its letter once, last: a "C" or "X" is as final as
// a "Y", and waiting on would only hold the user under the hourglass for
// minutes before the same message.
WaitRule ImageWait() {
  // Read 101 ends it, after about 151 seconds.
  return {1500, 100, {}, {kStatusNotConnected, kStatusError}, kImageMessage};
}

// Read 201 ends it, after about 301 seconds, or five minutes.
WaitRule ForecastWait() {
  return {1500, 200, {}, {kStatusNotConnected, kStatusError}, kForecastMessage};
}

WaitRule WarningsWait() {
  return {1500, 200, {}, {kStatusNotConnected, kStatusError}, kWarningsMessage};
}

WaitRule CamWait() {
  return {1500, 200, {}, {kStatusNotConnected, kStatusError}, kImageMessage};
}

// About 31 seconds of sleeping leaves room beyond the companion's own 20.
WaitRule AlertsWait() {
  return {1000, 30, {kStatusNotConnected, kStatusError}, {}, ""};
}

WaitResult WaitForCompanion(const WaitRule& rule, platform::Platform& platform,
                            const std::function<void()>& repaint) {
  // Held by scope, so each return below releases it, and it is still active while a limit message
  // shows.
  const platform::WaitGuard guard;
  platform.cursor.SetHourglass();
  // The empty status matches no letter, so the first pass sleeps and reads before anything can end
  // the wait.
  WaitResult result{WaitOutcome::kTimedOut, "", 0};
  while (true) {
    // A "Y" is accepted here on the pass after it was read, with no further sleep, because it
    // first has to get past the count below. With 30 reads examined, a "Y" at read 30 is done,
    // while one at read 31 is a time-out.
    if (result.last_status == kStatusDone) {
      result.outcome = WaitOutcome::kDone;
      return result;
    }
    platform.sleeper.Sleep(rule.poll_milliseconds);
    if (repaint) repaint();
    result.last_status = ReadDownloadStatus();
    ++result.reads;
    // The count comes before the status: the read after the last examined
    // one ends the wait with the message whatever it says.
    if (result.reads > rule.reads_examined) {
      ShowLimitMessage(rule, platform);
      result.outcome = WaitOutcome::kTimedOut;
      return result;
    }
    // A status in neither list, such as "N" or an empty one, goes round again.
    if (Contains(rule.stop_silently, result.last_status)) {
      result.outcome = WaitOutcome::kStopped;
      return result;
    }
    if (Contains(rule.stop_with_message, result.last_status)) {
      ShowLimitMessage(rule, platform);
      result.outcome = WaitOutcome::kFailed;
      return result;
    }
  }
}

WaitResult StartCompanionAndWait(bool pending_marked, const WaitRule& rule,
                                 platform::Platform& platform,
                                 const std::function<void()>& repaint) {
  if (!pending_marked) {
    // Set even though nothing is awaited, so the pointer is left as after a real wait and callers
    // restore it in the same way.
    platform.cursor.SetHourglass();
    ShowLimitMessage(rule, platform);
    return {WaitOutcome::kFailed, "", 0};
  }
  StartCompanion(platform);  // one that will not start shows as a time-out
  return WaitForCompanion(rule, platform, repaint);
}

}  // namespace zephlow::settings
