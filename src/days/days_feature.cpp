/*
 * Keeps at most one window of days, fetches for it and decides what it may show. Opening the
 * window and each conditions refresh lead to Refresh, which waits for the fetch and sets the model
 * and the note; Render puts that state on screen and also runs alone when the units change. The
 * model is stored with a key of the request it answered and shown only while the session's present
 * request has the same key. It outlives the window, so a reopened one can show it during the new
 * fetch.
 */
#include "days/days_feature.h"

#include <QDateTime>

#include "days/days_fetch.h"
#include "days/days_request.h"
#include "days/days_texts.h"
#include "days/frm_days_ahead.h"
#include "settings/hosts.h"
#include "units/units.h"

namespace zephlow::days {
namespace {

// The newline keeps host and path apart: "ab" with "c" and "a" with "bc" give different keys. No
// request gives an empty key, which Render takes as no match.
std::string RequestKey(const std::optional<settings::Request>& request) {
  if (!request) return {};
  return request->host + "\n" + request->path + request->remote_file;
}

std::optional<settings::Request> PlaceRequest(const settings::Session& session) {
  return BuildDaysRequest(session, settings::ReadHosts().DaysHost);
}

}  // namespace

DaysFeature::DaysFeature(settings::Context& ctx,
                         std::function<qint64()> now_utc)
    : ctx_(ctx), now_utc_(std::move(now_utc)) {
  if (!now_utc_) now_utc_ = [] { return QDateTime::currentSecsSinceEpoch(); };
}

// The window has no parent, and its close callback holds this object, so it must not outlive it.
DaysFeature::~DaysFeature() { delete window_.data(); }

frmDaysAhead* DaysFeature::Window() const { return window_; }

void DaysFeature::Show() {
  if (window_) {
    window_->show();
    window_->raise();
    window_->activateWindow();
    return;
  }
  window_ = new frmDaysAhead();
  window_->SetOnClose([this] {
    // Closed is gone, though Qt deletes the window a moment later.
    window_ = nullptr;
    ctx_.actions.RestoreMainWindow();
  });
  Render();
  window_->show();
  window_->raise();
  window_->activateWindow();
  // Last, because it blocks: the window must already be visible to show the fetching note.
  Refresh();
}

void DaysFeature::AfterConditionsRefresh() {
  if (window_) Refresh();
}

void DaysFeature::UnitsChanged() {
  if (window_) Render();
}

void DaysFeature::Refresh() {
  // A refresh inside a fetch's own wait is not possible (the wait holds off
  // input and ticks), but a nested call must not start a second request.
  if (fetching_ || !window_) return;
  const std::optional<settings::Request> request = PlaceRequest(ctx_.session);
  const std::string key = RequestKey(request);
  if (!request) {
    note_ = ctx_.session.SelectedCity.empty() || ctx_.session.SelectedRegion.empty()
                ? NoPlaceNote()
                : FailedNote(QString::fromStdString(PlaceCaption(ctx_.session)));
    Render();
    return;
  }

  fetching_ = true;
  note_ = FetchingNote();
  Render();
  // Should the window be deleted during the wait, this pointer turns null and the callback does
  // nothing.
  QPointer<frmDaysAhead> window = window_;
  const DaysFetch fetch = FetchDays(ctx_, *request, [window] {
    if (window) window->Repaint();
  });
  fetching_ = false;

  switch (fetch.end) {
    case DaysFetchEnd::kDone:
      model_ = fetch.model;
      // The key was taken before the wait, so the model stays tied to the request actually sent.
      model_request_ = key;
      note_.clear();
      break;
    case DaysFetchEnd::kNotOnline:
      note_ = NotOnlineNote();
      break;
    case DaysFetchEnd::kFailed:
      note_ = FailedNote(QString::fromStdString(PlaceCaption(ctx_.session)));
      break;
  }
  const bool stale = fetch.end != DaysFetchEnd::kDone && model_ &&
                     model_request_ == key;
  if (stale) note_ += QLatin1Char(' ') + StaleNote(model_->issued);
  Render();
}

void DaysFeature::Render() {
  if (!window_) return;
  // The units are read each time the days are shown.
  const units::UnitSystem system = units::ReadUnitSystem();
  // Days of another place are never shown for this one.
  const std::string key = RequestKey(PlaceRequest(ctx_.session));
  const DaysModel* shown =
      model_ && !key.empty() && model_request_ == key ? &*model_ : nullptr;
  QString place = QString::fromStdString(PlaceCaption(ctx_.session));
  if (shown != nullptr && !shown->place.isEmpty()) place = shown->place;
  window_->ShowDays(shown, now_utc_(), system, place);
  window_->SetNote(note_);
  window_->Repaint();
}

}  // namespace zephlow::days
