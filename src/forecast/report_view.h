// What the forecast and warnings procedures touch of their window. frmForecast
// and frmWarnings implement it; tests fake it.
#pragma once

#include <string>

namespace zephlow::forecast {

class ReportView {
 public:
  virtual ~ReportView() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  // The text box: its whole text, CR LF between lines.
  virtual void SetText(const std::string& text) = 0;
  virtual void AppendText(const std::string& text) = 0;
  virtual void Repaint() = 0;
  // Closes the window as its close box would (the main window comes back).
  // The view must not be used afterwards.
  virtual void Unload() = 0;
};

}  // namespace zephlow::forecast
