// The warnings window: dark red, the state's warnings and advisories in a
// red txtWarnings.
#pragma once

#include "forecast/text_report_window.h"

namespace zephlow::forecast {

class frmWarnings : public TextReportWindow {
  Q_OBJECT

 public:
  explicit frmWarnings(QWidget* parent = nullptr);
};

}  // namespace zephlow::forecast
