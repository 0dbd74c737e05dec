/*
 * Colours widgets through their own palettes: a copy is taken, one role is changed and the copy is
 * set back, so the other roles keep their values.
 */
#include "dialogs/window_look.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace zephlow::dialogs {

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // Without this a child widget would leave its Window colour unpainted and show its parent
  // instead.
  widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text,
                  const QColor& text_colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text_colour);
  label->setPalette(palette);
  return label;
}

}  // namespace zephlow::dialogs
