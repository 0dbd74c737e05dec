// Weather_Cam: choose one of the cams, then see it with its description.
// Thin over HandleCamChoice; closing it runs `on_closed` (the main window
// comes back).
#pragma once

#include <QWidget>
#include <functional>

#include "images/weather_cam_view.h"

class QComboBox;
class QLabel;

namespace zephlow::images {

class ImageBox;

class WeatherCamWindow : public QWidget, public WeatherCamView {
  Q_OBJECT

 public:
  // `on_choice` runs when the user picks a list entry.
  WeatherCamWindow(std::function<void(WeatherCamWindow&)> on_choice,
                   std::function<void()> on_closed);

  ImageBox* Box() const { return box_; }
  QComboBox* CamList() const { return cam_list_; }

  // WeatherCamView
  std::string CamListText() const override;
  void SetCaption(const std::string& caption) override;
  void SetDescription(const std::string& text) override;
  void ShowDescription() override;
  void HideChooser() override;
  void ShowWaitLabel(int left, int top, int height) override;
  void HideWaitLabel() override;
  void MoveImageBox(int left, int top) override;
  int WindowWidth() const override;
  void SetImageBoxWidth(int width) override;
  void SetPicture(const QImage& picture) override;
  void Repaint() override;
  void Close() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillCamList();

  std::function<void(WeatherCamWindow&)> on_choice_;
  std::function<void()> on_closed_;
  QLabel* instructions_;
  QComboBox* cam_list_;
  QLabel* wait_label_;
  ImageBox* box_;
  QLabel* description_;
};

}  // namespace zephlow::images
