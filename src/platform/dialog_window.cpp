/*
 * Gives plain windows the screen reader role and the keys of a dialog. A property marks the
 * window, and an accessibility factory looks for that property when Qt asks for an interface; the
 * keys are shortcuts owned by the window.
 */
#include "platform/dialog_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <functional>
#include <utility>

namespace zephlow::platform {
namespace {

constexpr char kDialogProperty[] = "zephlowDialog";

QAccessibleInterface* DialogInterface(const QString& /*class_name*/,
                                      QObject* object) {
  // Qt may ask about objects of other kinds too; nullptr leaves them to the other factories.
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow() || !widget->property(kDialogProperty).toBool()) {
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Dialog);
}

void OnKey(QWidget* window, QKeySequence key, std::function<void()> act) {
  auto* shortcut = new QShortcut(key, window);
  shortcut->setContext(Qt::WindowShortcut);
  // Holding the key down must not click again and again.
  shortcut->setAutoRepeat(false);
  QObject::connect(shortcut, &QShortcut::activated, window, std::move(act));
}

}  // namespace

void MarkAsDialog(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(DialogInterface);
    return true;
  }();
  (void)installed;
  window->setProperty(kDialogProperty, true);
}

void BindDialogKeys(QWidget* window, QAbstractButton* confirm,
                    QAbstractButton* cancel) {
  const QPointer<QWidget> owner(window);
  const QPointer<QAbstractButton> on_escape(cancel);
  OnKey(window, QKeySequence(Qt::Key_Escape), [owner, on_escape] {
    // A disabled cancel button makes Escape do nothing; the window closes only when the button is
    // absent or already destroyed.
    if (on_escape) {
      if (on_escape->isEnabled()) on_escape->click();
    } else if (owner) {
      owner->close();
    }
  });
  if (confirm == nullptr) return;
  if (auto* button = qobject_cast<QPushButton*>(confirm)) {
    button->setDefault(true);
  }
  const QPointer<QAbstractButton> on_enter(confirm);
  const auto enter = [owner, on_enter] {
    if (!owner) return;
    auto* focused = qobject_cast<QPushButton*>(owner->focusWidget());
    // A focused push button wins even when it is disabled, and then nothing is clicked. Focus on
    // another control, such as a text field, leads to the confirm button.
    QAbstractButton* target = focused != nullptr ? focused : on_enter.data();
    if (target != nullptr && target->isEnabled() && target->isVisible()) {
      target->click();
    }
  };
  OnKey(window, QKeySequence(Qt::Key_Return), enter);
  OnKey(window, QKeySequence(Qt::Key_Enter), enter);
}

}  // namespace zephlow::platform
