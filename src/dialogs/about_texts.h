// The about box's fixed texts, and how its labels show a caption.
#pragma once

#include <string>

namespace zephlow::dialogs {

inline constexpr char kVersionText[] = "Zephlow - Vs. 1.08";

// Label3's caption: two lines, each ended by a carriage return, with the
// label's doubled "&&" standing for one ampersand.
std::string CreditsCaption();

// Below Label3's two lines, in their shape: today's sources, named as
// their terms ask.
inline constexpr char kSourceCreditsText[] =
    " Today's sources: the National Weather Service and NOAA.\n"
    " Weather data by Open-Meteo.com; places from GeoNames.";

// lblwww: the fixed words, then the address.
std::string LinkCaption(const std::string& address);

// What a label shows for `caption`: "&&" is one "&", a lone "&" marks the
// access key and is not drawn, and CR, LF or CR LF each end a line ("\n").
std::string LabelDisplayText(const std::string& caption);

}  // namespace zephlow::dialogs
