#include "platform/accessible_roles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zephlow::platform {
namespace {

constexpr char kFrameProperty[] = "zephlowFrame";
constexpr char kCaptionNamedProperty[] = "zephlowNamedByCaption";
constexpr char kTitleNameProperty[] = "zephlowAccessibleName";

// An editable combo box as Qt presents it (the list, then the edit field;
// expandable; opened by its action), but named as any other control: by
// its accessible name or else by the label whose buddy it is.
class CaptionNamedCombo : public QAccessibleWidget {
 public:
  explicit CaptionNamedCombo(QComboBox* combo)
      : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

  int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable()) {
      return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) {
      return 1;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* edit = Combo()->lineEdit();
    if (edit != nullptr && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y)))) {
      return child(1);
    }
    return nullptr;
  }
  // The edit field never has the focus itself (the combo is its focus
  // proxy) but is where the typing goes.
  QAccessibleInterface* focusChild() const override {
    return Combo()->isEditable() ? child(1) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Combo()->currentText();
    if (t == QAccessible::Accelerator) {
      return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view()->isVisible();
    s.editable = Combo()->isEditable();
    return s;
  }

  QStringList actionNames() const override {
    return {showMenuAction(), pressAction()};
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return;
    if (Combo()->view()->isVisible()) {
      Combo()->hidePopup();
    } else {
      Combo()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override {
    return {};
  }
};

// A title of a menu bar with a name of its own. Its place, state and
// actions are those of any menu title.
class NamedMenuTitle : public QAccessibleInterface,
                       public QAccessibleActionInterface {
 public:
  NamedMenuTitle(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

  bool isValid() const override { return bar_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    return bar_ ? bar_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int index) const override {
    QMenu* menu = Menu();
    return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu)
                              : nullptr;
  }
  int childCount() const override { return Menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && Menu() && child->object() == Menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return action_->property(kTitleNameProperty).toString();
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(action_->text())
            .toString(QKeySequence::NativeText);
      case QAccessible::Description:
        return action_->statusTip();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = bar_->actionGeometry(action_);
    return {bar_->mapToGlobal(area.topLeft()), area.size()};
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.disabled = !action_->isEnabled();
    s.invisible = !action_->isVisible() || !bar_->isVisible();
    s.focused = bar_->activeAction() == action_;
    s.hasPopup = Menu() != nullptr;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }

  QStringList actionNames() const override {
    return Menu() ? QStringList{showMenuAction()} : QStringList{pressAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled()) return;
    if (Menu() && (name == showMenuAction() || name == pressAction())) {
      bar_->setActiveAction(action_);
    } else if (name == pressAction()) {
      action_->trigger();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override {
    return {};
  }

 private:
  QMenu* Menu() const { return action_ ? action_->menu<QMenu*>() : nullptr; }

  QPointer<QMenuBar> bar_;
  QPointer<QAction> action_;
};

QMenuBar* BarOf(QAction* action) {
  for (QObject* owner : action->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar;
  }
  return nullptr;
}

QAccessibleInterface* RolesFactory(const QString& /*class_name*/,
                                   QObject* object) {
  if (object->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && widget->property(kFrameProperty).toBool()) {
      return new QAccessibleWidget(widget, QAccessible::Window);
    }
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo != nullptr && combo->property(kCaptionNamedProperty).toBool()) {
      return new CaptionNamedCombo(combo);
    }
    return nullptr;
  }
  auto* action = qobject_cast<QAction*>(object);
  if (action == nullptr || !action->property(kTitleNameProperty).isValid()) {
    return nullptr;
  }
  QMenuBar* bar = BarOf(action);
  return bar != nullptr ? new NamedMenuTitle(bar, action) : nullptr;
}

void InstallFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(RolesFactory);
    return true;
  }();
  (void)installed;
}

// A screen reader that is already listening may have had the object's
// interface made before it was marked (mark it before filling it, so it
// is not): that one goes, the next asking gets the marked one, and the
// screen reader hears that the name changed.
template <typename Ours>
void Renew(QObject* object, Ours ours) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (iface == nullptr || ours(iface)) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  QAccessibleEvent renamed(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

}  // namespace

void MarkAsFrame(QWidget* window) {
  InstallFactory();
  window->setProperty(kFrameProperty, true);
  Renew(window, [](QAccessibleInterface* iface) {
    return iface->role() == QAccessible::Window;
  });
}

void NameByCaptionLabel(QComboBox* combo, QLabel* caption) {
  InstallFactory();
  combo->setProperty(kCaptionNamedProperty, true);
  // The label names it; a name of its own would hide the label's.
  combo->setAccessibleName(QString());
  caption->setBuddy(combo);
  // With the name the caption's, a list that cannot be typed into tells
  // its choice by its selected entry, as a screen reader looks for it.
  const auto select_current = [combo] {
    QItemSelectionModel* selection = combo->view()->selectionModel();
    const QModelIndex current =
        combo->model()->index(combo->currentIndex(), combo->modelColumn(),
                              combo->rootModelIndex());
    if (selection == nullptr) return;
    if (current.isValid()) {
      selection->select(current, QItemSelectionModel::ClearAndSelect);
    } else {
      selection->clearSelection();
    }
  };
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   select_current);
  select_current();
  Renew(combo, [](QAccessibleInterface* iface) {
    return dynamic_cast<CaptionNamedCombo*>(iface) != nullptr;
  });
}

void SetMenuTitleAccessibleName(QAction* title, const QString& name) {
  InstallFactory();
  title->setProperty(kTitleNameProperty, name);
  Renew(title, [](QAccessibleInterface* iface) {
    return dynamic_cast<NamedMenuTitle*>(iface) != nullptr;
  });
}

QString SpokenCaption(const QString& caption) {
  QString spoken;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        spoken += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    spoken += caption[i];
  }
  return spoken.trimmed();
}

}  // namespace zephlow::platform
