#include "locations/location_choice.h"

#include <cstddef>

namespace zephlow::locations {
namespace {

// Characters, not bytes: the zip box counts what the user typed.
std::size_t CountCharacters(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void ApplyLocationChoice(const std::string& zip_text,
                         const std::string& city_text,
                         settings::Session& session) {
  if (CountCharacters(zip_text) < 2) {
    session.ZipQuery.clear();
    session.SelectedCity = city_text;
    return;
  }
  session.ZipQuery = zip_text;
  session.SelectedCity = zip_text;
  session.SelectedRegion = ".";
}

}  // namespace zephlow::locations
