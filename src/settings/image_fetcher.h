// The three US image downloads, as the refresh cycle uses them for the
// automatic wallpaper. images/ implements it; conditions/ only calls it.
#pragma once

namespace zephlow::settings {

class ImageFetcher {
 public:
  virtual ~ImageFetcher() = default;
  // Each leaves DownloadedFile naming the image's local file.
  virtual void FetchInfraredImage() = 0;
  virtual void FetchRadarImage() = 0;
  virtual void FetchTopoRadarImage() = 0;
};

}  // namespace zephlow::settings
