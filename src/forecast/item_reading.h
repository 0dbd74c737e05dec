// Reads a downloaded forecast or warnings page as a sequence of text items,
// the way both report windows show it.
//
//  - An item ends at a comma or at the end of a line; the comma or line end
//    is not part of it. CR LF, LF alone and CR alone each end a line (pages
//    come from servers with either convention).
//  - Blanks (spaces and tabs) before an item are skipped; blanks at the end
//    of an item are dropped too, so "$$ " still reads as "$$".
//  - An item whose first character is a double quote runs to the next double
//    quote, commas and all; the quotes are not part of it. The quote must
//    close on the same line: an unclosed quote ends at the line end, so a
//    stray quote cannot swallow the rest of the page.
//  - Text after a closing quote, up to the next comma or line end, stays in
//    the item ("HEAVY SNOW" WARNING reads HEAVY SNOW WARNING).
//  - A double quote inside an unquoted item is an ordinary character
//    (5" OF SNOW).
//  - An empty (or all-blank) line gives an empty item, and so does the space
//    between two commas. A comma at the end of a line ends its item and
//    gives no further empty item: wrapped prose ending in a comma reads on
//    without a gap.
//  - A last line without a line end still gives its item; the line end at
//    the very end of the file gives none.
//
// Nothing else is done: markup and character entities stay as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlow::forecast {

std::vector<std::string> ReadItems(std::string_view text);

}  // namespace zephlow::forecast
