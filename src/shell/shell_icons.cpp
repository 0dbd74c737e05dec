#include "shell/shell_icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace zephlow::shell {
namespace {

QImage Draw(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

QPixmap Render(QSvgRenderer& renderer, int size) {
  return QPixmap::fromImage(Draw(renderer, size));
}

}  // namespace

QImage DrawProgramIcon(int size) {
  QSvgRenderer renderer(QStringLiteral(":/shell/zephlow.svg"));
  return Draw(renderer, size);
}

QIcon ProgramIcon() {
  // Built once: every load of the main window and every reset of the tray
  // picture shows the same icon.
  static const QIcon icon = [] {
    QSvgRenderer renderer(QStringLiteral(":/shell/zephlow.svg"));
    QIcon built;
    for (const int size : {16, 32, 48}) built.addPixmap(Render(renderer, size));
    return built;
  }();
  return icon;
}

QCursor MinimizePointer() {
  QSvgRenderer renderer(QStringLiteral(":/shell/minimize_pointer.svg"));
  return QCursor(Render(renderer, 32), 1, 1);
}

}  // namespace zephlow::shell
