/*
 * Opens the image and weather cam windows and runs the image downloads. Opening an image window
 * starts the load sequence, which is handed Fetch as its download step; the public Fetch calls
 * reach the same method directly and so need no window. The QPointer slots are the shared state:
 * each turns null by itself when its window is destroyed, so null means there is none to bring
 * forward.
 */
#include "images/images_feature.h"

#include "images/image_download.h"
#include "images/image_load_sequence.h"
#include "images/image_window.h"
#include "images/weather_cam_procedures.h"
#include "images/weather_cam_window.h"
#include "platform/window_placement.h"

namespace zephlow::images {
namespace {

// The kind's numeric value is the index into `windows_`, so every ImageKind must stay within 0 to
// 2.
std::size_t Slot(ImageKind kind) { return static_cast<std::size_t>(kind); }

void BringForward(QWidget* window) {
  // show() alone would leave a minimised window minimised.
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

ImagesFeature::ImagesFeature(settings::Context& ctx) : ctx_(ctx) {}

ImagesFeature::~ImagesFeature() {
  // The windows are created without a parent, so they are deleted here; an empty slot yields null,
  // which delete accepts. Deleting sends no close event, so the `on_closed` callbacks, which use
  // this object, do not run.
  for (auto& window : windows_) delete window.data();
  delete cam_window_.data();
}

void ImagesFeature::ShowInfraredWindow() {
  ShowImageWindow(ImageKind::kInfrared);
}

void ImagesFeature::ShowRadarWindow() { ShowImageWindow(ImageKind::kRadar); }

void ImagesFeature::ShowTopoRadarWindow() {
  ShowImageWindow(ImageKind::kTopoRadar);
}

void ImagesFeature::ShowWeatherCams() {
  if (cam_window_) {
    BringForward(cam_window_);
    return;
  }
  cam_window_ = new WeatherCamWindow(
      [this](WeatherCamWindow& window) { HandleCamChoice(ctx_, window); },
      [this] { ctx_.actions.RestoreMainWindow(); });
  platform::PlaceOverMainWindow(cam_window_);
  cam_window_->show();
}

bool ImagesFeature::FetchInfraredImage() { return Fetch(ImageKind::kInfrared); }

bool ImagesFeature::FetchRadarImage() { return Fetch(ImageKind::kRadar); }

bool ImagesFeature::FetchTopoRadarImage() {
  return Fetch(ImageKind::kTopoRadar);
}

ImageWindow* ImagesFeature::Window(ImageKind kind) const {
  return windows_[Slot(kind)];
}

WeatherCamWindow* ImagesFeature::CamWindow() const { return cam_window_; }

void ImagesFeature::ShowImageWindow(ImageKind kind) {
  QPointer<ImageWindow>& slot = windows_[Slot(kind)];
  if (slot) {
    BringForward(slot);
  } else {
    // The slot is filled before the load sequence starts, so that the Fetch it triggers finds the
    // window to repaint.
    slot = new ImageWindow(kind, [this] { ctx_.actions.RestoreMainWindow(); });
    RunImageLoadSequence(ctx_, kind, *slot, [this, kind] { Fetch(kind); });
  }
  ctx_.actions.MinimizeMainWindow();
}

bool ImagesFeature::Fetch(ImageKind kind) {
  const settings::WaitResult result = FetchImage(ctx_, kind, [this, kind] {
    // Looked up anew on each call: the window may never have been opened, or may have gone since
    // the wait began.
    if (ImageWindow* window = windows_[Slot(kind)]) window->repaint();
  });
  return DownloadSucceeded(ctx_, result);
}

}  // namespace zephlow::images
