// What a screen reader is told the window's own widgets are: the row of
// tiles a list, each tile a list item (selected while it has the focus),
// the hourly chart a chart.
#pragma once

namespace zephlow::days {

// Installs the accessible interfaces; once is enough, more is harmless.
void InstallDaysAccessibility();

}  // namespace zephlow::days
