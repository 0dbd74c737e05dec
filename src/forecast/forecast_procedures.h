// The text forecast: the menu check, the county prompt's value, the download
// and the reading of the zone forecast into frmForecast.
#pragma once

#include <optional>
#include <string>

#include "forecast/report_texts.h"
#include "forecast/report_view.h"
#include "settings/context.h"

namespace zephlow::forecast {

// Forecast > TEXT version: the message to show instead of the prompt, if any.
std::optional<Notice> CheckForecastChoice(settings::Context& ctx);

// What the county prompt opens with: CountyName when it has two or more
// characters, else the stored "County" (which becomes CountyName) when that
// has, else nothing.
std::string CountyForPrompt(settings::Session& session,
                            platform::UserStore& store);

// Continue pressed: CountyName is the box's text as typed, also when empty,
// and is stored for the next run.
void ConfirmCounty(settings::Session& session, platform::UserStore& store,
                   const std::string& typed);

// Empties the text box, then request, wait and, when the page came, the main
// window minimised and the page read into the window. Unloads the window
// when no place is chosen.
void FetchForecast(settings::Context& ctx, ReportView& view);

// Appends the downloaded zone forecast (or its county's section) to the
// window, sets the caption and deletes the file.
void ParseForecast(settings::Context& ctx, ReportView& view);

}  // namespace zephlow::forecast
