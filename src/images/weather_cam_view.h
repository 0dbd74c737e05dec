// What the cam choice handler and FetchCamImage touch of the Weather_Cam
// window. WeatherCamWindow implements it; tests fake it. Places in twips.
#pragma once

#include <string>

class QImage;

namespace zephlow::images {

class WeatherCamView {
 public:
  virtual ~WeatherCamView() = default;
  virtual std::string CamListText() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void ShowDescription() = 0;
  // lblInstructions and cboCamList, for the rest of the window's life.
  virtual void HideChooser() = 0;
  virtual void ShowWaitLabel(int left, int top, int height) = 0;
  virtual void HideWaitLabel() = 0;
  virtual void MoveImageBox(int left, int top) = 0;
  virtual int WindowWidth() const = 0;
  virtual void SetImageBoxWidth(int width) = 0;
  virtual void SetPicture(const QImage& picture) = 0;
  virtual void Repaint() = 0;
  // Closing runs the child-window rule (the main window comes back).
  virtual void Close() = 0;
};

}  // namespace zephlow::images
