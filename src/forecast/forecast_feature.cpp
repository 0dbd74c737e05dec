/*
 * Checks the text forecast and warnings choices first, so a notice ends them before a window is
 * built. After that a window is made on first use, shown, and handed to the fetch procedures to
 * fill. Closing a window deletes it; its QPointer then reads null and the next choice builds a new
 * one.
 */
#include "forecast/forecast_feature.h"

#include "forecast/forecast_procedures.h"
#include "forecast/frm_forecast.h"
#include "forecast/frm_forecast_c.h"
#include "forecast/frm_warnings.h"
#include "forecast/warnings_procedures.h"
#include "platform/window_placement.h"
#include "settings/hosts.h"

namespace zephlow::forecast {
namespace {

constexpr int kPromptHidePauseMs = 10;

// Shows an ordinary window, or brings an open one forward.
void Present(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

ForecastFeature::ForecastFeature(settings::Context& ctx) : ctx_(ctx) {}

ForecastFeature::~ForecastFeature() {
  // The windows' callbacks capture this object, so none may outlive it; delete ignores the null of
  // a closed window.
  delete prompt_.data();
  delete forecast_.data();
  delete warnings_.data();
}

frmForecastC* ForecastFeature::CountyPrompt() const { return prompt_; }
frmForecast* ForecastFeature::ForecastWindow() const { return forecast_; }
frmWarnings* ForecastFeature::WarningsWindow() const { return warnings_; }

void ForecastFeature::OnTextVersion() {
  if (auto notice = CheckForecastChoice(ctx_)) {
    ctx_.platform.messages.Show(notice->text, notice->icon);
    return;
  }
  // The county is looked up only for a new prompt; one still open keeps what was typed.
  if (!prompt_) {
    prompt_ = new frmForecastC(
        CountyForPrompt(ctx_.session, ctx_.platform.store));
    prompt_->SetOnContinue(
        [this](const std::string& typed) { OnContinue(typed); });
    platform::PlaceOverMainWindow(prompt_);
  }
  Present(*prompt_);
}

void ForecastFeature::OnContinue(const std::string& typed) {
  ConfirmCounty(ctx_.session, ctx_.platform.store, typed);
  frmForecast& window = ShowForecastWindow();
  if (prompt_) prompt_->hide();
  ctx_.platform.sleeper.Sleep(kPromptHidePauseMs);
  FetchForecast(ctx_, window);
  // Tested again because the QPointer turns null if the prompt was deleted during the fetch. The
  // report window is not touched here, as the fetch may have unloaded it.
  if (prompt_) prompt_->close();
}

void ForecastFeature::OnHtmlVersion() {
  ctx_.platform.browser.Open(settings::ReadHosts().ConditionsHomePage);
}

void ForecastFeature::OnWarnings() {
  if (auto notice = CheckWarningsChoice(ctx_)) {
    ctx_.platform.messages.Show(notice->text, notice->icon);
    return;
  }
  FetchWarnings(ctx_, ShowWarningsWindow());
}

void ForecastFeature::OnWarningsFor(const std::string& state) {
  // Works on a copy, so the user's chosen place stays as it was. With no city chosen, "IL" also
  // becomes the city, because the location check refuses an empty one.
  settings::Session place = ctx_.session;
  place.SelectedRegion = state;
  if (place.SelectedCity.empty()) place.SelectedCity = state;
  settings::Context ctx{place, ctx_.platform, ctx_.actions};
  FetchWarnings(ctx, ShowWarningsWindow());
}

frmForecast& ForecastFeature::ShowForecastWindow() {
  if (!forecast_) {
    forecast_ = new frmForecast();
    forecast_->SetOnClose([this] { ctx_.actions.RestoreMainWindow(); });
    platform::PlaceOverMainWindow(forecast_);
  }
  Present(*forecast_);
  return *forecast_;
}

frmWarnings& ForecastFeature::ShowWarningsWindow() {
  if (!warnings_) {
    warnings_ = new frmWarnings();
    warnings_->SetOnClose([this] { ctx_.actions.RestoreMainWindow(); });
    platform::PlaceOverMainWindow(warnings_);
  }
  Present(*warnings_);
  return *warnings_;
}

}  // namespace zephlow::forecast
