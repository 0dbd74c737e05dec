// The request-and-wait that the forecast and the warnings share: status key
// set to pending, the request file, the companion, the 1500 ms polls, then
// the request file removed.
#pragma once

#include <string>

#include "forecast/report_view.h"
#include "settings/companion_exchange.h"
#include "settings/context.h"

namespace zephlow::forecast {

struct ReportDownload {
  std::string caption;  // shown while the companion works
  settings::Request request;
  settings::WaitRule wait;
};

// Runs the exchange; true when the companion reported the file done. On a
// time-out, "C" or "X" the wait has shown its message. Leaves FetchStatus at
// the last status read and DownloadedFile at the request's local file.
bool DownloadReport(settings::Context& ctx, ReportView& view,
                    const ReportDownload& download);

// `name` inside the work directory.
std::string WorkPath(const platform::Platform& platform,
                     const std::string& name);

// The whole file as bytes, or nothing when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text);

}  // namespace zephlow::forecast
