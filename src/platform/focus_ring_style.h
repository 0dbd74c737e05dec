// The keyboard focus, plainly visible on the windows' own colours. The
// stand-in style shows it as a faint tint of its highlight colour, which
// is lost on teal, blue and black; this draws it as a solid ring in black
// or yellow, whichever stands out from what lies under it. It also hands
// out the standard icons as they are first drawn, not when a widget is
// made.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace zephlow::platform {

class FocusRingStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                     QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option,
                   QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control,
                          const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  // The base style's icon, made when first drawn (deferred_icon_engine.h).
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// The ring's colour over `under`: black on light colours, yellow on dark.
QColor FocusRingColour(const QColor& under);

// Puts FocusRingStyle over the application's style (once).
void InstallFocusRingStyle();

}  // namespace zephlow::platform
