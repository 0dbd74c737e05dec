/*
 * Takes the warnings report from the menu check to the finished window. FetchWarnings writes the
 * heading, downloads the page and hands over to ParseWarnings, which only appends; the heading
 * therefore has to be in place first. The page passes between them as the file named in the
 * session's DownloadedFile.
 */
#include "forecast/warnings_procedures.h"

#include "forecast/item_reading.h"
#include "forecast/report_fetch.h"
#include "platform/file_ops.h"
#include "settings/hosts.h"

namespace zephlow::forecast {

std::optional<Notice> CheckWarningsChoice(settings::Context& ctx) {
  return CheckReportLocation(ctx.session, ctx.actions.MainWindowCaption(),
                             kWarningsLocationTexts);
}

void FetchWarnings(settings::Context& ctx, ReportView& view) {
  if (auto notice = CheckLocationChosen(ctx.session, kWarningsLocationTexts)) {
    ctx.platform.messages.Show(notice->text, notice->icon);
    view.Unload();
    // Nothing may touch the view after Unload, so the fetch ends here.
    return;
  }
  view.SetText(std::string(kWarningsHeading) + kLineEnd);
  const ReportDownload download{
      WarningsDownloadCaption(ctx.session),
      ReportRequest(settings::ReadHosts().ForecastHost,
                    ctx.session.SelectedRegion, kWarningsRemoteFile,
                    kWarningsLocalFile),
      settings::WarningsWait()};
  // Without a page the main window is not minimised and nothing is parsed.
  if (!DownloadReport(ctx, view, download)) return;
  ctx.actions.MinimizeMainWindow();
  ParseWarnings(ctx, view);
}

void ParseWarnings(settings::Context& ctx, ReportView& view) {
  const settings::Session& session = ctx.session;
  platform::Platform& platform = ctx.platform;
  if (session.SelectedRegion.empty()) {
    platform.messages.Show(kNoStateMessage,
                           platform::MessageIcon::kInformation);
    return;
  }
  platform.cursor.SetHourglass();
  view.SetCaption(kParsingWarningsCaption);

  std::string page;
  if (!ReadWholeFile(WorkPath(platform, session.DownloadedFile), &page)) {
    // The hourglass is already on, so this early way out has to put the cursor back itself.
    platform.cursor.SetDefault();
    return;
  }
  // A page of two items or fewer adds just the closing line, since its body is empty.
  view.AppendText(WarningsBody(ReadItems(page)) + kWarningsClosing + kLineEnd);
  view.SetCaption(WarningsFinalCaption(session));

  platform::DeleteFile(WorkPath(platform, session.DownloadedFile));
  platform.cursor.SetDefault();
}

}  // namespace zephlow::forecast
