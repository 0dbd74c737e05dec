// The three US images: where each comes from, and how its window looks and
// sizes its picture. Plain data and small computations over it.
#pragma once

#include <string>

#include "settings/companion_exchange.h"
#include "settings/hosts.h"

namespace zephlow::images {

enum class ImageKind { kInfrared, kRadar, kTopoRadar };

enum class ImageHost { kInfrared, kRadar };

struct ImageSource {
  ImageHost host;
  const char* path;
  // The remote file, also the local file name.
  const char* file;
};

struct ImageWindowDesign {
  const char* window_name;  // objectName of the window
  const char* menu_item;
  const char* design_caption;
  const char* loading_caption;
  const char* shown_caption;
  const char* status_text;
  const char* failure_message;
  int design_width;   // twips
  int design_height;  // twips
  bool sizable;       // false: fixed single border, no minimise button
  bool stretch_at_design;
  // Satellite2 hides its wait label before it maximises, then repaints
  // the image box; the others maximise first.
  bool hides_label_before_maximizing;
  // Image box width = window width - offset; height = window height - 650.
  int width_offset_after_load;
  int width_offset_on_resize;
  int height_offset;
};

// Twips.
struct BoxSize {
  int width;
  int height;
  friend bool operator==(const BoxSize&, const BoxSize&) = default;
};

inline constexpr char kImageWaitLabelText[] =
    "Please wait while the image is being downloaded...";
inline constexpr char kImageStatusTip[] = "Cool, huh?";

const ImageSource& SourceOf(ImageKind kind);
const ImageWindowDesign& DesignOf(ImageKind kind);

// The request-file lines of the image's download.
settings::Request ImageRequest(ImageKind kind, const settings::Hosts& hosts);

// The status bar's text: the design's credit for a host of one's own; on a
// bridge host, which answers with today's pictures, their real source.
std::string StatusText(ImageKind kind, const settings::Hosts& hosts);

BoxSize AfterLoadBoxSize(ImageKind kind, int window_width, int window_height);
BoxSize ResizedBoxSize(ImageKind kind, int window_width, int window_height);

}  // namespace zephlow::images
