/*
 * Runs one exchange with the companion through a request file and a polled status, and tells
 * whether it ended as done. The steps after the wait run for whichever outcome it returns, so the
 * request file is removed and the cursor put back after a failure too.
 */
#include "forecast/report_fetch.h"

#include <fstream>
#include <iterator>

#include "platform/file_ops.h"
#include "settings/keys.h"

namespace zephlow::forecast {

std::string WorkPath(const platform::Platform& platform,
                     const std::string& name) {
  // With no work directory set, the name stays relative to the current directory.
  if (platform.work_dir.empty()) return name;
  return platform.work_dir + "/" + name;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

bool DownloadReport(settings::Context& ctx, ReportView& view,
                    const ReportDownload& download) {
  platform::Platform& platform = ctx.platform;
  ctx.session.FetchStatus.clear();
  platform.cursor.SetHourglass();
  view.Repaint();

  const bool marked = settings::MarkDownloadPending();
  view.SetCaption(download.caption);

  // Kept in the session because ParseForecast later opens and deletes the file by this name.
  ctx.session.DownloadedFile = download.request.local_file;
  settings::WriteRequestFile(download.request, platform.work_dir);

  const settings::WaitResult result = settings::StartCompanionAndWait(
      marked, download.wait, platform, [&view] { view.Repaint(); });
  ctx.session.FetchStatus = result.last_status;

  platform::DeleteFile(WorkPath(platform, settings::kRequestFile));
  platform.cursor.SetDefault();
  return result.outcome == settings::WaitOutcome::kDone;
}

}  // namespace zephlow::forecast
