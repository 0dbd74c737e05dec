/*
 * Decides what the report windows say and show, working only on the values passed in. The location
 * checks return a notice or nothing, and the caption functions join fixed words with the session's
 * place. ReadForecast picks the county's section out of the page's items, using the same
 * two-character rule for a county name as the final caption.
 */
#include "forecast/report_texts.h"

#include <algorithm>

namespace zephlow::forecast {
namespace {

// Works on A-Z alone, whatever the locale; bytes of multi-byte characters pass unchanged.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasRealCounty(const std::string& county) {
  return CharacterCount(county) >= 2;
}

}  // namespace

std::optional<Notice> CheckLocationChosen(const settings::Session& session,
                                          const LocationTexts& texts) {
  if (session.SelectedRegion.empty())
    return Notice{texts.no_region, platform::MessageIcon::kWarning};
  if (session.SelectedCity.empty())
    return Notice{texts.no_city, platform::MessageIcon::kWarning};
  return std::nullopt;
}

std::optional<Notice> CheckReportLocation(const settings::Session& session,
                                          const std::string& main_caption,
                                          const LocationTexts& texts) {
  // The missing-place warnings come first, so a foreign region without a city gets the city
  // message.
  if (auto notice = CheckLocationChosen(session, texts)) return notice;
  if (main_caption.find('(') != std::string::npos ||
      session.SelectedRegion.find('(') != std::string::npos)
    return Notice{texts.foreign, platform::MessageIcon::kInformation};
  return std::nullopt;
}

settings::Request ReportRequest(const std::string& host,
                                const std::string& region,
                                const std::string& remote_file,
                                const std::string& local_file) {
  return settings::Request{host, "/iwin/" + region + "/", remote_file,
                           local_file};
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the top bits 10 and are not counted. "é" is C3 A9: C3
        // counts, A9 does not, giving 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto it = std::search(
      text.begin(), text.end(), part.begin(), part.end(),
      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  // An empty part is found at the start, but in an empty text the start is also the end, so that
  // case needs its own test.
  return it != text.end() || part.empty();
}

std::string ForecastDownloadCaption(const settings::Session& session) {
  return "Text Forecast for " + session.SelectedCity + ", " +
         session.SelectedRegion;
}

std::string ForecastFinalCaption(const settings::Session& session) {
  if (HasRealCounty(session.CountyName))
    return "Zephlow - Text Forecast for " + session.CountyName + " county";
  return "Zephlow - Text Forecast for " + session.SelectedCity + ", " +
         session.SelectedRegion;
}

std::string LookingForCountyCaption(const std::string& county) {
  return "Zephlow - parsing - looking for " + county + " county...";
}

std::string CountyNotFoundMessage(const std::string& county) {
  return "Sorry, '" + county +
         "' county wasn't found.  I'll show you the state zone forecast...";
}

std::string WarningsDownloadCaption(const settings::Session& session) {
  return "Warnings and Advisories for " + session.SelectedRegion;
}

std::string WarningsFinalCaption(const settings::Session& session) {
  return "Zephlow - NWS Warnings and Advisories for " + session.SelectedRegion;
}

bool IsSectionEnd(std::string_view item) {
  const std::size_t first = item.find_first_not_of(" \t");
  // An all-blank item stops here, since the length below needs a real first position. For " $$ "
  // first is 1 and last is 2, so two characters are compared; "$$ x" does not match.
  if (first == std::string_view::npos) return false;
  const std::size_t last = item.find_last_not_of(" \t");
  return item.substr(first, last - first + 1) == kSectionEnd;
}

ForecastReading ReadForecast(const std::vector<std::string>& items,
                             const std::string& county, bool county_filter) {
  ForecastReading reading;
  // Searching and filtering differ: a one-letter county is still searched for and may set
  // county_found, yet every item is shown.
  const bool filtering = county_filter && HasRealCounty(county);
  for (std::size_t i = kSkippedItems; i < items.size(); ++i) {
    const std::string& item = items[i];
    // The search comes before the filter, so the item naming the county is itself shown. For
    // "cook", the items "Lake", "Cook", "Rain", "$$", "Will" after the two skipped ones give
    // "Cook", "Rain" and "$$". If no item matches, the text stays empty with county_searched true
    // and county_found false, which tells the caller why.
    if (county_filter && !reading.county_found && !county.empty()) {
      reading.county_searched = true;
      if (ContainsIgnoringCase(item, county)) reading.county_found = true;
    }
    if (filtering) {
      if (!reading.county_found) continue;
      reading.text += item;
      reading.text += kLineEnd;
      // Tested after appending, so the "$$" line is kept; a section without one runs to the last
      // item.
      if (IsSectionEnd(item)) break;
    } else {
      reading.text += item;
      reading.text += kLineEnd;
    }
  }
  return reading;
}

std::string WarningsBody(const std::vector<std::string>& items) {
  std::string body;
  // A page of two items or fewer gives an empty body.
  for (std::size_t i = kSkippedItems; i < items.size(); ++i) {
    body += items[i];
    body += kLineEnd;
  }
  return body;
}

}  // namespace zephlow::forecast
