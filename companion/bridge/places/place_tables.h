// The three place tables (data/README.md), built into the program as the
// CSV texts they are, so the companion needs no data file at run time.
#pragma once

#include <string_view>

namespace zephlow::companion::bridge {

std::string_view UsCataloguePlacesCsv();
std::string_view ForeignStationsCsv();
std::string_view UsZipPlacesCsv();  // sorted by zip code

}  // namespace zephlow::companion::bridge
