// Satellite1, Satellite2 and Satellite3: one window class, its texts and
// figures from the image's design. Thin over the load sequence and the
// resize rule; closing it runs `on_closed` (the main window comes back).
#pragma once

#include <QWidget>
#include <functional>

#include "images/image_sources.h"
#include "images/image_window_view.h"

class QLabel;
class QStatusBar;

namespace zephlow::images {

class ImageBox;

class ImageWindow : public QWidget, public ImageWindowView {
  Q_OBJECT

 public:
  ImageWindow(ImageKind kind, std::function<void()> on_closed);

  ImageKind Kind() const { return kind_; }
  ImageBox* Box() const { return box_; }

  // ImageWindowView
  void SetCaption(const std::string& caption) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  void MoveWindow(int left, int top) override;
  void MoveImageBox(int left, int top) override;
  void ShowWindow() override;
  void Maximize() override;
  bool IsMinimized() const override;
  void HideWaitLabel() override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void SetImageBoxSize(int width, int height) override;
  void SetStretch(bool stretch) override;
  void SetPicture(const QImage& picture) override;
  void RepaintImageBox() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RefixBorder();
  void PlaceBands();

  ImageKind kind_;
  std::function<void()> on_closed_;
  ImageBox* box_;
  QLabel* wait_label_;
  QStatusBar* status_bar_;
  QLabel* status_panel_;
};

}  // namespace zephlow::images
