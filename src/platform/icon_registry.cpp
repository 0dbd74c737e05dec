#include "platform/icon_registry.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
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
  std::map<std::pair<IconHandle, IconHandle>, IconHandle> marked;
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

namespace zephlow::platform {
namespace {

// The picture of `handle` at `size`: its drawing, else its icon's pixmap.
QImage PictureAt(IconHandle handle, int size) {
  const Icons& icons = Table();
  const auto it = icons.by_handle.find(handle);
  if (it == icons.by_handle.end()) return QImage();
  if (it->second.draw) return it->second.draw(size);
  return it->second.icon.pixmap(QSize(size, size), 1.0).toImage();
}

}  // namespace

QImage WithMark(const QImage& picture, const QImage& mark) {
  QImage marked = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (mark.isNull() || marked.isNull()) return marked;
  // In the picture's own pixels, whatever the screen's scale.
  marked.setDevicePixelRatio(1.0);
  const int side = std::max(
      1, static_cast<int>(std::lround(marked.width() * kMarkShare)));
  QImage scaled =
      mark.width() == side
          ? mark
          : mark.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(1.0);
  QPainter painter(&marked);
  painter.drawImage(marked.width() - scaled.width(),
                    marked.height() - scaled.height(), scaled);
  return marked;
}

IconHandle IconRegistry::Marked(IconHandle base, IconHandle mark) {
  Icons& icons = Table();
  if (const auto it = icons.marked.find({base, mark}); it != icons.marked.end()) {
    return it->second;
  }
  const auto mark_at = [mark](int size) {
    return PictureAt(mark, std::max(1, static_cast<int>(
                                           std::lround(size * kMarkShare))));
  };
  QIcon icon;
  for (const QSize& size : Icon(base).availableSizes()) {
    const QImage picture = Icon(base).pixmap(size, 1.0).toImage();
    icon.addPixmap(QPixmap::fromImage(WithMark(picture, mark_at(size.width()))));
  }
  const IconHandle handle = Register(icon, [base, mark_at](int size) {
    return WithMark(PictureAt(base, size), mark_at(size));
  });
  icons.marked.emplace(std::make_pair(base, mark), handle);
  return handle;
}

}  // namespace zephlow::platform
