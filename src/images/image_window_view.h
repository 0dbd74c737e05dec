// What the load sequence and the resize rule touch of an image window.
// ImageWindow implements it; tests fake it. Sizes and places in twips; the
// window's size is its outer size, frame included.
#pragma once

#include <string>

class QImage;

namespace zephlow::images {

class ImageWindowView {
 public:
  virtual ~ImageWindowView() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual void MoveWindow(int left, int top) = 0;
  virtual void MoveImageBox(int left, int top) = 0;
  // Shows the window with its wait label visible.
  virtual void ShowWindow() = 0;
  // A size change runs the resize rule (ApplyImageResizeRule).
  virtual void Maximize() = 0;
  virtual bool IsMinimized() const = 0;
  virtual void HideWaitLabel() = 0;
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  virtual void SetImageBoxSize(int width, int height) = 0;
  virtual void SetStretch(bool stretch) = 0;
  virtual void SetPicture(const QImage& picture) = 0;
  virtual void RepaintImageBox() = 0;
};

}  // namespace zephlow::images
