// The window both reports show in: a multi-line text box with a vertical
// scroll bar over a Close button. frmForecast and frmWarnings differ only in
// their names, captions, colours and opening place.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "forecast/report_view.h"

class QPlainTextEdit;
class QPushButton;

namespace zephlow::forecast {

struct ReportWindowDesign {
  const char* window_name;
  const char* caption;
  const char* text_box_name;
  const char* text_box_accessible_name;
  QColor background;
  std::optional<QColor> text_background;
  QPoint inside_place_twips;  // the inside area's top-left on the screen
};

// The text box's size for a window of `outer_pixels` (frame and title bar
// included): 120 twips narrower and 1000 twips lower, never negative.
QSize ReportTextBoxSize(QSize outer_pixels);

class TextReportWindow : public QWidget, public ReportView {
  Q_OBJECT

 public:
  explicit TextReportWindow(const ReportWindowDesign& design,
                            QWidget* parent = nullptr);

  // Runs once, just before the window goes, however it is closed.
  void SetOnClose(std::function<void()> on_close);

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  void SetText(const std::string& text) override;
  void AppendText(const std::string& text) override;
  void Repaint() override;
  void Unload() override;

  QPlainTextEdit* TextBox() const { return text_box_; }
  QPushButton* CloseButton() const { return close_button_; }

  // The window's size with its frame; where the window system does not tell
  // (no window manager), the classic sizable frame and title bar.
  QSize OuterSize() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitTextBox();

  QPlainTextEdit* text_box_ = nullptr;
  QPushButton* close_button_ = nullptr;
  std::function<void()> on_close_;
  bool unloading_ = false;
  bool closed_ = false;
};

}  // namespace zephlow::forecast
