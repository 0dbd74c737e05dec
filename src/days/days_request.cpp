#include "days/days_request.h"

#include <algorithm>

#include "conditions/request_conditions.h"
#include "locations/station_codes.h"

namespace zephlow::days {

std::optional<settings::Request> BuildDaysRequest(
    const settings::Session& session, const std::string& host) {
  if (session.SelectedCity.empty() || session.SelectedRegion.empty()) {
    return std::nullopt;
  }
  const conditions::RequestForm form = conditions::ChooseRequestForm(session);
  settings::Session place = session;
  if (form == conditions::RequestForm::kForeign) {
    // The conditions request turns the city into its station number; a
    // number already there stays.
    const auto station = locations::FindStationCode(session.SelectedRegion,
                                                    session.SelectedCity);
    if (!station || station->empty() || *station == locations::kNoStation) {
      return std::nullopt;
    }
    place.SelectedCity = *station;
  }
  const settings::Request conditions =
      conditions::BuildConditionsRequest(form, place, host);
  settings::Request request;
  request.host = host;
  request.path = conditions.path + conditions.remote_file + "/";
  request.remote_file = kDaysFile;
  request.local_file = kDaysFile;
  return request;
}

namespace {

std::string WithBlanks(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// The catalogue city of a station number, as the conditions request left
// it in SelectedCity.
std::string CityOfStation(const std::string& region, const std::string& city) {
  for (const locations::StationTable& table : locations::StationTables()) {
    if (table.region_code != region) continue;
    for (const locations::StationRow& row : table.rows) {
      if (!row.number.empty() && row.number == city) return std::string(row.city);
    }
  }
  return city;
}

}  // namespace

std::string PlaceCaption(const settings::Session& session) {
  const std::string& page = session.PagePlaceText;
  if (session.ZipQuery.size() >= 2) {
    return page.empty() ? session.ZipQuery : page;
  }
  const bool foreign = conditions::ChooseRequestForm(session) ==
                       conditions::RequestForm::kForeign;
  const std::string city = WithBlanks(
      foreign ? CityOfStation(session.SelectedRegion, session.SelectedCity)
              : session.SelectedCity);
  // The last page may be of the place chosen before, when this one's
  // conditions have not come.
  if (!page.empty() && page.substr(0, page.find(',')) == city) return page;
  if (session.SelectedRegion.empty()) return city;
  std::string region = session.SelectedRegion;
  if (foreign) region = region.substr(0, region.find(" ("));
  return city + ", " + region;
}

}  // namespace zephlow::days
