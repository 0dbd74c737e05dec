// The fixed texts and the computations over text of the two report windows:
// the location checks, the requests, the captions and the county section of
// the forecast. Pure; the procedures in forecast_procedures.h and
// warnings_procedures.h apply them through the ports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"
#include "settings/companion_exchange.h"
#include "settings/session.h"

namespace zephlow::forecast {

// Message texts.
inline constexpr char kNoRegionForecastMessage[] =
    "A location has not been selected. You will need to select a location "
    "(under Options) or view current stats before viewing forecasts.";
inline constexpr char kNoRegionWarningsMessage[] =
    "A location has not been selected. You will need to select a location "
    "(under Options) or view current stats before viewing Warnings.";
inline constexpr char kNoCityMessage[] =
    "You haven't selected a city location for weather conditions.  Please "
    "select one (under Options).";
inline constexpr char kForeignForecastMessage[] =
    "Sorry, forecast data not yet available for foreign cities.";
inline constexpr char kForeignWarningsMessage[] =
    "Sorry, weather Warning data not yet available for foreign cities.";
inline constexpr char kNoStateMessage[] = "Sorry, no state selected...";

// Window texts.
inline constexpr char kParsingForecastCaption[] = "Zephlow - parsing data...";
inline constexpr char kParsingWarningsCaption[] =
    "Zephlow - parsing data...please wait...";
inline constexpr char kWarningsHeading[] =
    "                        W A R N I N G S   and   A D V I S O R I E S ";
inline constexpr char kWarningsClosing[] = "--- End of Warnings --";
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kSectionEnd[] = "$$";

// Files in the work directory.
inline constexpr char kForecastRemoteFile[] = "zone.html";
inline constexpr char kForecastLocalFile[] = "zone.dat";
inline constexpr char kWarningsRemoteFile[] = "allwarnings.html";
inline constexpr char kWarningsLocalFile[] = "allwarnings.dat";

// Leading lines of a page (its head: the bridge's two title lines, or an
// old site's markup) that neither window shows.
inline constexpr int kSkippedItems = 2;

struct Notice {
  std::string text;
  platform::MessageIcon icon;
};

// The three checks a menu choice makes, in order, with the messages of
// one window.
struct LocationTexts {
  const char* no_region;
  const char* no_city;
  const char* foreign;
};
inline constexpr LocationTexts kForecastLocationTexts{
    kNoRegionForecastMessage, kNoCityMessage, kForeignForecastMessage};
inline constexpr LocationTexts kWarningsLocationTexts{
    kNoRegionWarningsMessage, kNoCityMessage, kForeignWarningsMessage};

// No state or no city: a warning. A "(" in the main window's caption or in
// the region marks a foreign place: information. Empty when all is well.
std::optional<Notice> CheckReportLocation(const settings::Session& session,
                                          const std::string& main_caption,
                                          const LocationTexts& texts);
// The first two of those checks only (the fetch repeats them).
std::optional<Notice> CheckLocationChosen(const settings::Session& session,
                                          const LocationTexts& texts);

// Host, "/iwin/<region>/", remote file, local file.
settings::Request ReportRequest(const std::string& host,
                                const std::string& region,
                                const std::string& remote_file,
                                const std::string& local_file);

// Characters, not bytes, of a UTF-8 text: a county name of one letter
// filters nothing, whatever its encoding.
std::size_t CharacterCount(std::string_view text);
// Letter case of A-Z ignored; the pages are plain ASCII.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// Captions.
std::string ForecastDownloadCaption(const settings::Session& session);
std::string ForecastFinalCaption(const settings::Session& session);
std::string LookingForCountyCaption(const std::string& county);
std::string CountyNotFoundMessage(const std::string& county);
std::string WarningsDownloadCaption(const settings::Session& session);
std::string WarningsFinalCaption(const settings::Session& session);

// A section's last line: "$$", blanks before or after it allowed.
bool IsSectionEnd(std::string_view item);

// One pass of the forecast over a page's items.
struct ForecastReading {
  std::string text;  // what is appended: each shown item + CR LF
  bool county_found = false;
  // The county was searched for at least once (the "looking for" caption
  // was put up).
  bool county_searched = false;
};

// From the third item on. With the filter on, a non-empty county is looked
// for (letter case ignored); a county of two or more characters then shows
// only the items from the one holding it to the next "$$" line (blanks
// around it allowed), that line included. Otherwise every item is shown.
ForecastReading ReadForecast(const std::vector<std::string>& items,
                             const std::string& county, bool county_filter);

// Every item from the third on, each + CR LF.
std::string WarningsBody(const std::vector<std::string>& items);

}  // namespace zephlow::forecast
