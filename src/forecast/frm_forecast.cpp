/*
 * Supplies the fixed names, captions, colours and place with which the shared TextReportWindow is
 * built as the forecast window.
 */
#include "forecast/frm_forecast.h"

namespace zephlow::forecast {
namespace {

const ReportWindowDesign kDesign{
    "frmForecast",         "Zephlow - Text Forecast", "txtForecast",
    "Forecast",            QColor(0, 128, 128),       std::nullopt,
    QPoint(1590, 1500)};

}  // namespace

frmForecast::frmForecast(QWidget* parent) : TextReportWindow(kDesign, parent) {}

}  // namespace zephlow::forecast
