// The forecast window: teal, the zone forecast or a county's section in
// txtForecast.
#pragma once

#include "forecast/text_report_window.h"

namespace zephlow::forecast {

class frmForecast : public TextReportWindow {
  Q_OBJECT

 public:
  explicit frmForecast(QWidget* parent = nullptr);
};

}  // namespace zephlow::forecast
