/*
 * Runs one blocking download of the days and turns its file into a model or a kind of failure.
 * FetchDays clears the old status and local file before it writes the request and starts the
 * companion, so that only this exchange's answer can be read. Afterwards it removes the request
 * file and the answer and restores the cursor, whatever the outcome.
 */
#include "days/days_fetch.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_ops.h"
#include "settings/keys.h"

namespace zephlow::days {
namespace {

// A days file is a few tens of kilobytes; anything far larger is not one.
constexpr std::streamoff kLargestDaysFile = 4 * 1024 * 1024;

std::string InWorkDir(const platform::Platform& platform,
                      const std::string& name) {
  // With no work directory set, the bare name is used, relative to the process's current
  // directory.
  if (platform.work_dir.empty()) return name;
  return platform.work_dir + "/" + name;
}

bool ReadSmallFile(const std::string& path, std::string* text) {
  // Opened at its end, so that tellg gives the size before anything is read; seekg then goes back
  // to the start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kLargestDaysFile) return false;
  in.seekg(0);
  text->assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

// Takes the wait's messages: the window tells the outcome itself.
class Unshown : public platform::MessageBoxes {
 public:
  void Show(const std::string&, platform::MessageIcon) override {}
};

}  // namespace

settings::WaitRule DaysWait() {
  return {500,
          250,
          {settings::kStatusNotConnected, settings::kStatusError},
          {},
          "Error getting forecast.  Please try again in a few minutes."};
}

DaysFetch FetchDays(settings::Context& ctx, const settings::Request& request,
                    const std::function<void()>& repaint) {
  platform::Platform& platform = ctx.platform;
  Unshown unshown;
  // The caller's platform with only the message boxes replaced; the order must follow the members
  // of Platform.
  platform::Platform quiet{platform.sleeper,  platform.launcher,
                           unshown,           platform.cursor,
                           platform.browser,  platform.store,
                           platform.notify_area, platform.memory,
                           platform.pictures, platform.program_dir,
                           platform.work_dir, platform.autostart_dir};

  ctx.session.FetchStatus.clear();
  platform.cursor.SetHourglass();
  if (repaint) repaint();
  const bool marked = settings::MarkDownloadPending();
  // A file left from an earlier answer must not pass for this one's.
  const std::string local = InWorkDir(platform, request.local_file);
  platform::DeleteFile(local);
  ctx.session.DownloadedFile = request.local_file;
  settings::WriteRequestFile(request, platform.work_dir);

  const settings::WaitResult wait =
      settings::StartCompanionAndWait(marked, DaysWait(), quiet, repaint);
  ctx.session.FetchStatus = wait.last_status;
  platform::DeleteFile(InWorkDir(platform, settings::kRequestFile));

  // Starts as kFailed, so an unreadable file, a refused one and a wait that ran out need no branch
  // of their own.
  DaysFetch fetch;
  if (wait.outcome == settings::WaitOutcome::kDone) {
    std::string text;
    if (ReadSmallFile(local, &text)) {
      DaysReading reading = ReadDaysFile(text);
      if (reading.model) {
        fetch.end = DaysFetchEnd::kDone;
        fetch.model = std::move(reading.model);
      }
    }
  } else if (wait.last_status == settings::kStatusNotConnected) {
    fetch.end = DaysFetchEnd::kNotOnline;
  }
  platform::DeleteFile(local);
  platform.cursor.SetDefault();
  return fetch;
}

}  // namespace zephlow::days
