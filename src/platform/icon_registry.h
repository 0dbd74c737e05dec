// Hands out IconHandles for QIcons so that the icon record can carry a
// plain number, as the shell's record does.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>
#include <functional>

#include "platform/notify_icon.h"

namespace zephlow::platform {

// The sizes a StatusNotifierItem panel picks from: its own icon size is
// one of these, so it never has to scale a picture.
inline constexpr std::array<int, 6> kPanelIconSizes = {16, 22, 24, 32, 48, 64};

class IconRegistry {
 public:
  // Draws the picture of an icon `size` pixels square.
  using Drawing = std::function<QImage(int size)>;

  static IconRegistry& Instance();
  // The same QIcon registered twice gets two handles; callers keep theirs.
  // `draw`, when given, draws the picture at the panel sizes.
  IconHandle Register(const QIcon& icon, Drawing draw = {});
  // An empty QIcon for an unknown handle.
  QIcon Icon(IconHandle handle) const;
  // The picture at every one of kPanelIconSizes, drawn on first use;
  // Icon(handle) when it was registered without a drawing.
  QIcon PanelIcon(IconHandle handle) const;
  // A handle for `base` with `mark` drawn over its lower right corner (at
  // kMarkShare of its size), at the sizes `base` has and at the panel
  // sizes; the same pair gives the same handle.
  IconHandle Marked(IconHandle base, IconHandle mark);
};

inline constexpr double kMarkShare = 0.5625;  // 9 px of 16

// `picture` with `mark` drawn over its lower right corner, the mark
// scaled to kMarkShare of the picture's width.
QImage WithMark(const QImage& picture, const QImage& mark);

}  // namespace zephlow::platform
