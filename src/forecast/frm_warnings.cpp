/*
 * Supplies the design with which the shared TextReportWindow is built as the warnings window.
 * Unlike the forecast design, it fills in the optional colour, here pure red.
 */
#include "forecast/frm_warnings.h"

namespace zephlow::forecast {
namespace {

const ReportWindowDesign kDesign{"frmWarnings",
                                 "Zephlow - NWS Warnings and Advisories",
                                 "txtWarnings",
                                 "Warnings and advisories",
                                 QColor(192, 0, 0),
                                 QColor(255, 0, 0),
                                 QPoint(1845, 1440)};

}  // namespace

frmWarnings::frmWarnings(QWidget* parent) : TextReportWindow(kDesign, parent) {}

}  // namespace zephlow::forecast
