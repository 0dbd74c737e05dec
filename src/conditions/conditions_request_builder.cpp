// The pure half of RequestConditions: which form, and what it asks for.

#include <string>
#include <string_view>

#include "conditions/request_conditions.h"
#include "locations/location_kind.h"

namespace zephlow::conditions {

RequestForm ChooseRequestForm(const settings::Session& session) {
  switch (locations::KindOfLocation(session.ZipQuery, session.SelectedRegion)) {
    case locations::LocationKind::kZip:
      return RequestForm::kZip;
    case locations::LocationKind::kForeign:
      return RequestForm::kForeign;
    case locations::LocationKind::kUs:
      break;
  }
  return RequestForm::kUs;
}

std::string PlainLocalFileName(std::string_view name) {
  std::string plain(name);
  bool leading = true;
  for (char& c : plain) {
    if (leading && c == '.') {
      c = '_';
      continue;
    }
    leading = false;
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || byte < 0x20 || byte == 0x7f) c = '_';
  }
  // The settings file trims its values: a blank at either end would reach
  // the companion as another name than the one looked for afterwards.
  for (auto it = plain.begin(); it != plain.end() && *it == ' '; ++it) {
    *it = '_';
  }
  for (auto it = plain.rbegin(); it != plain.rend() && *it == ' '; ++it) {
    *it = '_';
  }
  return plain;
}

settings::Request BuildConditionsRequest(RequestForm form,
                                         const settings::Session& session,
                                         const std::string& host) {
  settings::Request request;
  request.host = host;
  switch (form) {
    case RequestForm::kZip:
      request.path = "/cgi-bin/findweather/";
      request.remote_file = "getForecast?query=" + session.ZipQuery;
      break;
    case RequestForm::kForeign:
      request.path = "/global/stations/";
      request.remote_file = session.SelectedCity + ".html";
      break;
    case RequestForm::kUs:
      request.path = "/US/" + session.SelectedRegion + "/";
      request.remote_file = session.SelectedCity + ".html";
      break;
  }
  // The zip form too: the location dialog puts the zip code in SelectedCity.
  request.local_file = PlainLocalFileName(session.SelectedCity) + ".dat";
  return request;
}

}  // namespace zephlow::conditions
