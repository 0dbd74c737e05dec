// Opening an image window: the load sequence with its failure path, and the
// resize rule that keeps the picture over the window.
#pragma once

#include <functional>

#include "images/image_sources.h"
#include "images/image_window_view.h"
#include "settings/context.h"

namespace zephlow::images {

enum class ImageLoadOutcome {
  kShown,        // picture on screen, file handed on or deleted
  kFailed,       // the window's failure message was shown
};

// Caption, placement, show, `download` (the window's fetch procedure),
// maximise, load the picture from DownloadedFile, size, caption, then hand
// the file to the wallpaper setter (Wallpaper "Y") or delete it.
ImageLoadOutcome RunImageLoadSequence(settings::Context& ctx, ImageKind kind,
                                      ImageWindowView& view,
                                      const std::function<void()>& download);

// Every size change: nothing while minimised, else the resize figures,
// stretching on, and a repaint of the image box.
void ApplyImageResizeRule(ImageKind kind, ImageWindowView& view);

}  // namespace zephlow::images
