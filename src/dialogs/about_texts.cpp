/*
 * Holds the about box's wording and turns caption markup into drawable text in one pass, looking
 * one character ahead.
 */
#include "dialogs/about_texts.h"

namespace zephlow::dialogs {

std::string CreditsCaption() {
  return " Data: courtesy the National Weather Service and Weather "
         "Underground.\r"
         " Weather images: courtesy of Purdue University and Texas A&&M "
         "Meteorology.\r";
}

std::string LinkCaption(const std::string& address) {
  return "Click here to go to " + address;
}

std::string LabelDisplayText(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&') {
      // A lone "&" adds nothing: "A&&M" gives "A&M", "&Done" gives "Done".
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        text += '&';
        ++i;
      }
    } else if (c == '\r') {
      text += '\n';
      // Without this skip, CR LF would give two line breaks.
      if (i + 1 < caption.size() && caption[i + 1] == '\n') ++i;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace zephlow::dialogs
