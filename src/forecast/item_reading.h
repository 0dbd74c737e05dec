// Reads a downloaded forecast or warnings page as the items both report
// windows show: its lines, each as it stands.
//
//  - CR LF, LF alone and CR alone each end a line (pages come from servers
//    with either convention); the line end is not part of the item.
//  - Everything else stays: commas, quotes, blanks at either end, markup
//    and character entities. The service's text is shown as it wrote it.
//  - An empty line gives an empty item.
//  - A last line without a line end still gives its item; the line end at
//    the very end of the file gives none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlow::forecast {

std::vector<std::string> ReadItems(std::string_view text);

}  // namespace zephlow::forecast
