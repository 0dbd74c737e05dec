// Times as the weather service's text products write them, on a place's
// own clock: "134 PM PST Fri Dec 20 2019".
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// `when` on the clock of `zone` (an IANA name); on UTC's when the system
// does not know the zone.
std::string ProductTimeText(std::time_t when, std::string_view zone);

}  // namespace zephlow::companion::bridge
