// The Forecast and Warnings menus of the main window.
//
// TEXT version: the place is checked, the county prompt opens; Continue
// keeps the county, shows the forecast window and runs the download and the
// reading (forecast_procedures.h). Warnings: the place is checked, the
// warnings window shows and its download and reading run
// (warnings_procedures.h). Closing either window brings the main window
// back. HTML version opens the conditions service's home page.
#pragma once

#include <QPointer>
#include <string>

#include "settings/context.h"

namespace zephlow::forecast {

class frmForecast;
class frmForecastC;
class frmWarnings;

class ForecastFeature {
 public:
  explicit ForecastFeature(settings::Context& ctx);
  ~ForecastFeature();
  ForecastFeature(const ForecastFeature&) = delete;
  ForecastFeature& operator=(const ForecastFeature&) = delete;

  void OnTextVersion();
  void OnHtmlVersion();
  void OnWarnings();
  // The Warnings window of `state` ("IL"), whatever place is chosen: a
  // notification's "Show" (a zip place has no state of its own).
  void OnWarningsFor(const std::string& state);

  // The open windows, or null.
  frmForecastC* CountyPrompt() const;
  frmForecast* ForecastWindow() const;
  frmWarnings* WarningsWindow() const;

 private:
  void OnContinue(const std::string& typed);
  frmForecast& ShowForecastWindow();
  frmWarnings& ShowWarningsWindow();

  settings::Context& ctx_;
  QPointer<frmForecastC> prompt_;
  QPointer<frmForecast> forecast_;
  QPointer<frmWarnings> warnings_;
};

}  // namespace zephlow::forecast
