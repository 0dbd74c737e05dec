// The parts of the main window that the conditions procedures write. Form1
// implements it; tests fake it.
#pragma once

#include <string>

namespace zephlow::conditions {

enum class Field {
  lblConditions,
  lblSky2,
  lblTemp2,
  lblHumid2,
  lblPress2,
  lblWind2,
  lblVisible2,
  lblSunrise2,
  lblSunset2,
  lblMoonrise2,
  lblMoonset2,
  lblHeatIndex,
  lblWindChill,
};

class ConditionsView {
 public:
  virtual ~ConditionsView() = default;
  // Labels are one line high: they show their text up to the first line
  // break, but keep the whole text.
  virtual void SetLabelText(Field field, const std::string& text) = 0;
  virtual std::string LabelText(Field field) const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Panel 1 of the status bar.
  virtual void SetStatusLine(const std::string& text) = 0;
  virtual void Repaint() = 0;
};

}  // namespace zephlow::conditions
