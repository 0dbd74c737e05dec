#include "platform/dialog_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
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

// Notes an Enter that an open drop-down list (or menu) takes: it chooses
// the list's entry and must not also press the window's default button.
// The list closes while the key is still being matched against the
// shortcuts, so by the time the window's Enter runs nothing shows that the
// key was the list's; the note is taken before, and lasts until the key's
// handling is over.
class PopupEnterNote : public QObject {
 public:
  static PopupEnterNote& Instance() {
    static auto* note = [] {
      auto* created = new PopupEnterNote;
      qApp->installEventFilter(created);
      return created;
    }();
    return *note;
  }
  bool Taken() const { return taken_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && !taken_ &&
        QApplication::activePopupWidget() != nullptr) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        taken_ = true;
        QTimer::singleShot(0, this, [this] { taken_ = false; });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  PopupEnterNote() : QObject(qApp) {}
  bool taken_ = false;
};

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
  PopupEnterNote::Instance();
  const auto enter = [owner, on_enter] {
    if (!owner || PopupEnterNote::Instance().Taken()) return;
    auto* focused = qobject_cast<QPushButton*>(owner->focusWidget());
    QAbstractButton* target = focused != nullptr ? focused : on_enter.data();
    if (target != nullptr && target->isEnabled() && target->isVisible()) {
      target->click();
    }
  };
  OnKey(window, QKeySequence(Qt::Key_Return), enter);
  OnKey(window, QKeySequence(Qt::Key_Enter), enter);
}

}  // namespace zephlow::platform
