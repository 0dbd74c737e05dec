// The program's dialogs are plain windows (QWidget, not QDialog: they are
// modeless and keep their own close handling). These give one what a
// dialog has for screen readers and for the keyboard.
#pragma once

class QAbstractButton;
class QWidget;

namespace zephlow::platform {

// Tells a screen reader that `window` is a dialog. Call it first thing in
// the window's constructor, before its controls exist.
void MarkAsDialog(QWidget* window);

// Escape clicks `cancel`, or closes the window when there is none. Enter
// (Return or the keypad's Enter) clicks the push button that has the
// keyboard focus, else `confirm`, which is then shown as the default
// button; without `confirm` Enter is left to the control that has the
// focus (a link, say). Enter in an open drop-down list only chooses its
// entry.
void BindDialogKeys(QWidget* window, QAbstractButton* confirm,
                    QAbstractButton* cancel);

}  // namespace zephlow::platform
