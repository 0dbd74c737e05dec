/*
 * Turns a plain label into a link for mouse, keyboard and screen reader. The three input paths
 * meet in Activate(), which emits the signal the owner connects to. The accessible side hangs on a
 * factory installed with the first label, which gives a LinkLabel a LinkInterface in place of the
 * plain label's one.
 */
#include "dialogs/link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace zephlow::dialogs {
namespace {

class LinkInterface : public QAccessibleWidget {
 public:
  explicit LinkInterface(LinkLabel* label)
      : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    // An explicit accessible name wins; without one the label's text is the name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      static_cast<LinkLabel*>(widget())->Activate();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* LinkFactory(const QString& /*class_name*/,
                                  QObject* object) {
  auto* label = qobject_cast<LinkLabel*>(object);
  // Null for other objects lets Qt go on to its other factories.
  return label != nullptr ? new LinkInterface(label) : nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(LinkFactory);
    return true;
  }();
  (void)installed;
  // Asked for while the label was still being built, a listening screen
  // reader was given a plain label's interface: that one goes.
  if (QAccessible::isActive()) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this);
    if (iface != nullptr && iface->role() != QAccessible::Link) {
      // Dropping the cached interface makes the next query run the factories again, and by then
      // the object is a LinkLabel that LinkFactory accepts.
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
  }
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release decides: dragging off the label before letting go opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
    Activate();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Activate();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // One pixel in from each edge, so the focus frame stays inside the label.
  option.rect = rect().adjusted(1, 1, -1, -1);
  option.backgroundColor = palette().color(QPalette::Window);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace zephlow::dialogs
