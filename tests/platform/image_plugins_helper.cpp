// A fresh process for the image-plugin tests, since a plugin once loaded
// stays: it does one thing, then prints what it did and the image-format
// plugins it has loaded.
//   image_plugins_helper picture FILE   reads FILE with the picture loader
//   image_plugins_helper menu-bar       makes a main window with a menu bar
//                                       under the program's style
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "platform/focus_ring_style.h"
#include "platform/qt_ports.h"

namespace {

QStringList LoadedPlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  QStringList names;
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no maps)")};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int at = line.indexOf("/imageformats/");
    if (at < 0) continue;
    const QString name =
        QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
    if (!names.contains(name)) names << name;
  }
  names.sort();
  return names;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "picture") == 0) {
    zephlow::platform::QtPictureLoader loader;
    QImage picture;
    if (loader.Load(argv[2], &picture)) {
      std::printf("loaded %dx%d\n", picture.width(), picture.height());
    } else {
      std::printf("not loaded\n");
    }
  } else if (argc == 2 && std::strcmp(argv[1], "menu-bar") == 0) {
    zephlow::platform::InstallFocusRingStyle();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Options"));
    window.show();
    QApplication::processEvents();
    std::printf("menu bar made\n");
  } else {
    std::fputs("usage: image_plugins_helper picture FILE | menu-bar\n", stderr);
    return 2;
  }
  std::printf("plugins: %s\n",
              LoadedPlugins().join(QLatin1Char(' ')).toLocal8Bit().constData());
  return 0;
}
