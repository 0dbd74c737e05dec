/*
 * Takes a text forecast from the county name to the filled window. The county lives in the
 * session, backed by the user store: CountyForPrompt looks it up, ConfirmCounty sets it and
 * ParseForecast searches by it. FetchForecast calls ParseForecast only after a successful
 * download, and ParseForecast finds the page through the session's DownloadedFile, which
 * DownloadReport sets.
 */
#include "forecast/forecast_procedures.h"

#include "forecast/item_reading.h"
#include "forecast/report_fetch.h"
#include "platform/file_ops.h"
#include "settings/hosts.h"
#include "settings/keys.h"

namespace zephlow::forecast {

std::optional<Notice> CheckForecastChoice(settings::Context& ctx) {
  return CheckReportLocation(ctx.session, ctx.actions.MainWindowCaption(),
                             kForecastLocationTexts);
}

std::string CountyForPrompt(settings::Session& session,
                            platform::UserStore& store) {
  // A single character counts as no county: "A" falls through to the store, while "Ada" is
  // returned at once.
  if (CharacterCount(session.CountyName) >= 2) return session.CountyName;
  // The session takes the stored value even when it proves too short to be returned below.
  session.CountyName =
      store.Get(settings::kAppName, settings::kSectionLocations,
                settings::kKeyCounty);
  if (CharacterCount(session.CountyName) >= 2) return session.CountyName;
  return {};
}

void ConfirmCounty(settings::Session& session, platform::UserStore& store,
                   const std::string& typed) {
  session.CountyName = typed;
  store.Save(settings::kAppName, settings::kSectionLocations,
             settings::kKeyCounty, typed);
}

void FetchForecast(settings::Context& ctx, ReportView& view) {
  if (auto notice = CheckLocationChosen(ctx.session, kForecastLocationTexts)) {
    ctx.platform.messages.Show(notice->text, notice->icon);
    view.Unload();
    return;
  }
  // A forecast fetched while the window shows an earlier one replaces it.
  view.SetText("");
  const ReportDownload download{
      ForecastDownloadCaption(ctx.session),
      ReportRequest(settings::ReadHosts().ForecastHost,
                    ctx.session.SelectedRegion, kForecastRemoteFile,
                    kForecastLocalFile),
      settings::ForecastWait()};
  // A failed download leaves the main window as it is and the text box empty.
  if (!DownloadReport(ctx, view, download)) return;
  ctx.actions.MinimizeMainWindow();
  ParseForecast(ctx, view);
}

void ParseForecast(settings::Context& ctx, ReportView& view) {
  const settings::Session& session = ctx.session;
  // Returns before the hourglass is set, so there is no cursor to put back.
  if (session.SelectedRegion.empty() || session.SelectedCity.empty()) return;
  platform::Platform& platform = ctx.platform;
  platform.cursor.SetHourglass();
  view.SetCaption(kParsingForecastCaption);

  std::string page;
  if (!ReadWholeFile(WorkPath(platform, session.DownloadedFile), &page)) {
    // Nothing to show; the window keeps what it had.
    platform.cursor.SetDefault();
    return;
  }
  const std::vector<std::string> items = ReadItems(page);
  const std::string& county = session.CountyName;

  // The last argument asks for the county's section; the second call below passes false to read
  // the same items without that search.
  const ForecastReading reading = ReadForecast(items, county, true);
  if (reading.county_searched) view.SetCaption(LookingForCountyCaption(county));
  view.AppendText(reading.text);

  // A county of fewer than two characters takes the else branch, so an empty box brings no
  // message.
  if (CharacterCount(county) >= 2 && !reading.county_found) {
    platform.messages.Show(CountyNotFoundMessage(county),
                           platform::MessageIcon::kInformation);
    // The whole zone forecast instead; the caption stays on the search.
    view.AppendText(ReadForecast(items, county, false).text);
  } else {
    view.SetCaption(ForecastFinalCaption(session));
  }

  platform::DeleteFile(WorkPath(platform, session.DownloadedFile));
  platform.cursor.SetDefault();
}

}  // namespace zephlow::forecast
