// Colours and label making shared by the preferences window and the about
// box: the old palette's flat colours, word-wrapped plain-text labels.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace zephlow::dialogs {

inline constexpr double kDialogFontPoints = 8.25;

inline const QColor kTeal{0x00, 0x80, 0x80};
inline const QColor kDarkBlue{0x00, 0x00, 0x80};
inline const QColor kCyan{0x00, 0xFF, 0xFF};
inline const QColor kGreen{0x00, 0xFF, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};

// Paints `widget`'s own background in `colour`.
void SetBackground(QWidget* widget, const QColor& colour);

// A plain-text, word-wrapped label, top-left aligned, in `text_colour`
// over its parent's background.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text,
                  const QColor& text_colour);

}  // namespace zephlow::dialogs
