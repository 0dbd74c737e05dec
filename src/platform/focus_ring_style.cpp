#include "platform/focus_ring_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyleOption>

#include "platform/deferred_icon_engine.h"

namespace zephlow::platform {
namespace {

// Drawn only when the focus came by keyboard, as the styles do.
bool ShowsKeyboardFocus(const QStyleOption* option) {
  return (option->state & QStyle::State_HasFocus) &&
         (option->state & QStyle::State_KeyboardFocusChange);
}

void DrawRing(QPainter* painter, const QRect& rect, const QColor& under) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(FocusRingColour(under));
  pen.setWidth(1);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace

QColor FocusRingColour(const QColor& under) {
  // Relative luminance, near enough for choosing between two colours.
  const double luminance =
      0.2126 * under.redF() + 0.7152 * under.greenF() + 0.0722 * under.blueF();
  return luminance > 0.45 ? QColor(Qt::black) : QColor(255, 255, 0);
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element,
                                   const QStyleOption* option,
                                   QPainter* painter,
                                   const QWidget* widget) const {
  if (element != PE_FrameFocusRect) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A text box's ring is its own edge, over the window's colour.
    if (element == PE_FrameLineEdit && ShowsKeyboardFocus(option)) {
      DrawRing(painter, option->rect, option->palette.color(QPalette::Window));
    }
    return;
  }
  if (!(option->state & State_KeyboardFocusChange)) return;
  const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
  QColor under = focus != nullptr && focus->backgroundColor.isValid()
                     ? focus->backgroundColor
                     : option->palette.color(QPalette::Window);
  // A list's rows lie on its base colour, not on the window's.
  if (qobject_cast<const QAbstractItemView*>(widget) != nullptr &&
      !(option->state & State_Selected)) {
    under = option->palette.color(QPalette::Base);
  }
  DrawRing(painter, option->rect, under);
}

void FocusRingStyle::drawControl(ControlElement element,
                                 const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // A push button's focus goes inside its face, around the caption, where
  // it shows on any window colour.
  if (element == CE_PushButton && ShowsKeyboardFocus(option)) {
    QStyleOption inside(*option);
    inside.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    DrawRing(painter, inside.rect.adjusted(1, 1, -1, -1),
             option->palette.color(QPalette::Button));
  }
}

void FocusRingStyle::drawComplexControl(ComplexControl control,
                                        const QStyleOptionComplex* option,
                                        QPainter* painter,
                                        const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control == CC_ComboBox && ShowsKeyboardFocus(option)) {
    DrawRing(painter, option->rect, option->palette.color(QPalette::Window));
  }
}

QIcon FocusRingStyle::standardIcon(StandardPixmap icon,
                                   const QStyleOption* option,
                                   const QWidget* /*widget*/) const {
  // What the base styles read of the option and widget is the direction.
  QStyleOption kept;
  kept.direction =
      option != nullptr ? option->direction : QGuiApplication::layoutDirection();
  QPointer<QStyle> base(baseStyle());
  return QIcon(new DeferredIconEngine([base, icon, kept] {
    return base ? base->standardIcon(icon, &kept) : QIcon();
  }));
}

void InstallFocusRingStyle() {
  if (qobject_cast<FocusRingStyle*>(QApplication::style()) != nullptr) return;
  // The proxy takes the current style as its base.
  QApplication::setStyle(new FocusRingStyle(QApplication::style()->name()));
}

}  // namespace zephlow::platform
