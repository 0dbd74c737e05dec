// The yardstick of the start-up benchmark: the least a Qt 6 Widgets
// program with a tray icon and a window does.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::blue);
  QSystemTrayIcon icon{QIcon(pixmap)};
  icon.show();
  QLabel label(QStringLiteral("A bare Qt tray program"));
  label.show();
  return QApplication::exec();
}
