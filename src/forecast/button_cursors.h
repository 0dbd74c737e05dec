// The mouse pointers the Close and Continue buttons show over themselves.
#pragma once

#include <QCursor>

namespace zephlow::forecast {

QCursor CloseButtonCursor();
QCursor ContinueButtonCursor();

}  // namespace zephlow::forecast
