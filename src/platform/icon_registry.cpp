#include "platform/icon_registry.h"

#include <map>

namespace zephlow::platform {
namespace {

struct Icons {
  std::map<IconHandle, QIcon> by_handle;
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

IconHandle IconRegistry::Register(const QIcon& icon) {
  Icons& icons = Table();
  const IconHandle handle = icons.next++;
  icons.by_handle.emplace(handle, icon);
  return handle;
}

QIcon IconRegistry::Icon(IconHandle handle) const {
  const Icons& icons = Table();
  const auto it = icons.by_handle.find(handle);
  return it == icons.by_handle.end() ? QIcon() : it->second;
}

}  // namespace zephlow::platform
