/*
 * Answers every place and day with no events and an empty phase.
 */
#include "companion/almanac/almanac.h"

namespace zephlow::companion::almanac {

DayEvents ComputeDayEvents(double, double, int, int, int, double) { return {}; }

}  // namespace zephlow::companion::almanac
