/*
 * Gives Qt's accessibility layer a factory that picks a role by the widget's class name, with a
 * tile's selected state read from its focus at each query.
 */
#include "days/days_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zephlow::days {
namespace {

class FocusItemAccessible : public QAccessibleWidget {
 public:
  FocusItemAccessible(QWidget* widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = widget()->hasFocus();
    return state;
  }
};

QAccessibleInterface* DaysInterface(const QString& class_name, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // These strings must equal the meta-object class names, namespace included; after a rename the
  // match fails without an error. Returning null leaves the object to Qt's other factories.
  if (class_name == QLatin1String("zephlow::days::DayTile")) {
    return new FocusItemAccessible(widget, QAccessible::ListItem);
  }
  if (class_name == QLatin1String("zephlow::days::DayTiles")) {
    return new QAccessibleWidget(widget, QAccessible::List);
  }
  if (class_name == QLatin1String("zephlow::days::DaysChart")) {
    return new QAccessibleWidget(widget, QAccessible::Chart);
  }
  return nullptr;
}

}  // namespace

void InstallDaysAccessibility() {
  static bool installed = false;
  if (installed) return;
  // Install before the first query for these widgets, as Qt keeps the interface it has already
  // made for an object.
  installed = true;
  QAccessible::installFactory(DaysInterface);
}

}  // namespace zephlow::days
