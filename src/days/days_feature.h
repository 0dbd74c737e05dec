// Forecast > Days Ahead...: one non-modal window of the place's days ahead.
//
// The first choice opens the window and fetches; a second brings it
// forward. While it is open, every conditions refresh (a place chosen, a
// preset recalled, the 36-minute refresh) is followed by a fetch of the
// days. A failure is told in the window; the last good days of the same
// place stay shown, marked with their issue time. Closing the window
// brings the main window back, as the other windows do.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "days/days_model.h"
#include "settings/context.h"

namespace zephlow::days {

class frmDaysAhead;

class DaysFeature {
 public:
  // `now_utc` gives the clock for the chart (the system's by default).
  explicit DaysFeature(settings::Context& ctx,
                       std::function<qint64()> now_utc = {});
  ~DaysFeature();
  DaysFeature(const DaysFeature&) = delete;
  DaysFeature& operator=(const DaysFeature&) = delete;

  // The menu item.
  void Show();
  // Run after every conditions refresh: fetches again while the window is
  // open.
  void AfterConditionsRefresh();
  // The units were chosen anew: the window shows its days again in them.
  void UnitsChanged();

  // The open window, or null.
  frmDaysAhead* Window() const;

 private:
  void Refresh();
  void Render();

  settings::Context& ctx_;
  std::function<qint64()> now_utc_;
  QPointer<frmDaysAhead> window_;
  // The last good days and the request they answered.
  std::optional<DaysModel> model_;
  std::string model_request_;
  QString note_;
  bool fetching_ = false;
};

}  // namespace zephlow::days
