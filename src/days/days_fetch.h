// The days request through the companion exchange, as the forecast windows
// make theirs: the status key set to pending, the request file, the
// companion, the blocking polls, the request file removed. The outcome is
// told in the window, never in a message box, so the wait shows none.
#pragma once

#include <functional>
#include <optional>

#include "days/days_model.h"
#include "settings/companion_exchange.h"
#include "settings/context.h"

namespace zephlow::days {

// 500 ms polls for up to 125 s, past the companion's own 120 s for a
// request file; "C" and "X" end it.
settings::WaitRule DaysWait();

enum class DaysFetchEnd { kDone, kNotOnline, kFailed };

struct DaysFetch {
  DaysFetchEnd end = DaysFetchEnd::kFailed;
  std::optional<DaysModel> model;  // with kDone
};

// Runs the exchange for `request` and reads the file it brings (which is
// then deleted). "C" is kNotOnline; "X", a wait that ran out and a file
// that cannot be read are kFailed. Leaves FetchStatus at the last status
// read and DownloadedFile at the local file, as every download does.
DaysFetch FetchDays(settings::Context& ctx, const settings::Request& request,
                    const std::function<void()>& repaint);

}  // namespace zephlow::days
