// Hands out IconHandles for QIcons so that the icon record can carry a
// plain number, as the shell's record does.
#pragma once

#include <QIcon>

#include "platform/notify_icon.h"

namespace zephlow::platform {

class IconRegistry {
 public:
  static IconRegistry& Instance();
  // The same QIcon registered twice gets two handles; callers keep theirs.
  IconHandle Register(const QIcon& icon);
  // An empty QIcon for an unknown handle.
  QIcon Icon(IconHandle handle) const;
};

}  // namespace zephlow::platform
