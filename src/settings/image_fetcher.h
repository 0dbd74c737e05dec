// The three US image downloads, as the refresh cycle uses them for the
// automatic wallpaper. images/ implements it; conditions/ only calls it.
#pragma once

namespace zephlow::settings {

class ImageFetcher {
 public:
  virtual ~ImageFetcher() = default;
  // Each leaves DownloadedFile naming the image's local file, and returns
  // whether this download brought it (the companion said "Y" and the file
  // holds data).
  virtual bool FetchInfraredImage() = 0;
  virtual bool FetchRadarImage() = 0;
  virtual bool FetchTopoRadarImage() = 0;
};

}  // namespace zephlow::settings
