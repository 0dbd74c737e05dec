// The Images menu: the three US image windows (Satellite2 infrared,
// Satellite3 radar, Satellite1 radar with topography) and the weather cams,
// and the three downloads the refresh cycle uses for the desktop wallpaper.
//
// Flow: menu item -> Show*Window -> (window not open) ImageWindow + load
// sequence -> Fetch*Image -> request file, companion, wait -> picture ->
// wallpaper hand-off or delete -> main window minimised. Closing any of
// these windows restores the main window.
#pragma once

#include <QPointer>
#include <array>

#include "images/image_sources.h"
#include "settings/context.h"
#include "settings/image_fetcher.h"

namespace zephlow::images {

class ImageWindow;
class WeatherCamWindow;

class ImagesFeature : public settings::ImageFetcher {
 public:
  explicit ImagesFeature(settings::Context& ctx);
  ~ImagesFeature() override;
  ImagesFeature(const ImagesFeature&) = delete;
  ImagesFeature& operator=(const ImagesFeature&) = delete;

  // Each shows its window (downloading when it was not open, only bringing
  // it forward when it was), then minimises the main window.
  void ShowInfraredWindow();
  void ShowRadarWindow();
  void ShowTopoRadarWindow();
  // Shows or brings forward Weather_Cam; the main window keeps its state.
  void ShowWeatherCams();

  // settings::ImageFetcher. Repaint the image's window while waiting unless
  // AutoWallpaperPass is "Y"; never open one.
  bool FetchInfraredImage() override;
  bool FetchRadarImage() override;
  bool FetchTopoRadarImage() override;

  // The open windows, or null.
  ImageWindow* Window(ImageKind kind) const;
  WeatherCamWindow* CamWindow() const;

 private:
  void ShowImageWindow(ImageKind kind);
  bool Fetch(ImageKind kind);

  settings::Context& ctx_;
  std::array<QPointer<ImageWindow>, 3> windows_;
  QPointer<WeatherCamWindow> cam_window_;
};

}  // namespace zephlow::images
