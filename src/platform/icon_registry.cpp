/*
 * Keeps icons in one process-wide table and gives out numbers that stand for them. Registering
 * stores the icon with its optional drawing function; lookups go back through the number. Panel
 * pictures are drawn at the first request and kept in the table.
 */
#include "platform/icon_registry.h"

#include <QPixmap>
#include <map>
#include <utility>

namespace zephlow::platform {
namespace {

struct Entry {
  QIcon icon;
  IconRegistry::Drawing draw;
  QIcon panel_icon;  // drawn when first asked for
};

struct Icons {
  std::map<IconHandle, Entry> by_handle;
  IconHandle next = 1;  // 0 stands for no icon
};

Icons& Table() {
  static Icons icons;
  return icons;
}

}  // namespace

IconRegistry& IconRegistry::Instance() {
  static IconRegistry registry;
  return registry;
}

IconHandle IconRegistry::Register(const QIcon& icon, Drawing draw) {
  Icons& icons = Table();
  // Handles count up from 1 and entries are not removed, so a handle keeps its meaning.
  const IconHandle handle = icons.next++;
  icons.by_handle.emplace(handle, Entry{icon, std::move(draw), QIcon()});
  return handle;
}

QIcon IconRegistry::Icon(IconHandle handle) const {
  const Icons& icons = Table();
  const auto it = icons.by_handle.find(handle);
  return it == icons.by_handle.end() ? QIcon() : it->second.icon;
}

QIcon IconRegistry::PanelIcon(IconHandle handle) const {
  // The table lies outside the object, so this const method can still fill the cached panel icon.
  Icons& icons = Table();
  const auto it = icons.by_handle.find(handle);
  if (it == icons.by_handle.end()) return QIcon();
  Entry& entry = it->second;
  if (!entry.draw) return entry.icon;
  if (entry.panel_icon.isNull()) {
    for (const int size : kPanelIconSizes) {
      entry.panel_icon.addPixmap(QPixmap::fromImage(entry.draw(size)));
    }
  }
  return entry.panel_icon;
}

}  // namespace zephlow::platform
