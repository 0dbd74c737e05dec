// What a screen reader is told about a control where Qt's own answer is
// wrong for us. Qt names an editable combo box on Linux by its edit text
// ("Click here -->"), calls a plain window a "filler" and a menu title by
// its caption with every blank. These give the right role and name; the
// control looks and behaves as before.
#pragma once

#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace zephlow::platform {

// A window that is neither a dialog nor the main window (a report, an
// image): the role "frame", named by its caption as the caption changes.
// Call it first thing in the window's constructor.
void MarkAsFrame(QWidget* window);

// `combo` is named by its caption label, which labels it (labelled-by);
// the edit text stays its value. Call it before the combo is filled.
void NameByCaptionLabel(QComboBox* combo, QLabel* caption);

// A menu-bar title heard as `name` while it shows its own caption: a
// caption with a trailing blank, say.
void SetMenuTitleAccessibleName(QAction* title, const QString& name);

// The name a screen reader hears for a caption: no mnemonic "&" ("&&" is
// one "&"), no blanks at either end.
QString SpokenCaption(const QString& caption);

}  // namespace zephlow::platform
