// The warnings and advisories: the menu check, the download and the reading
// of the state's warnings page into frmWarnings.
#pragma once

#include <optional>

#include "forecast/report_texts.h"
#include "forecast/report_view.h"
#include "settings/context.h"

namespace zephlow::forecast {

// Warnings chosen: the message to show instead of the window, if any.
std::optional<Notice> CheckWarningsChoice(settings::Context& ctx);

// Starts the window's text over with the heading line, then request, wait
// and, when the page came, the main window minimised and the page read in.
// Unloads the window when no place is chosen.
void FetchWarnings(settings::Context& ctx, ReportView& view);

// Appends the page's items and the closing line, sets the caption and
// deletes the file.
void ParseWarnings(settings::Context& ctx, ReportView& view);

}  // namespace zephlow::forecast
