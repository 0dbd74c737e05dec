// zephlow's start as main.cpp makes it, then a report of what it loaded on
// the way: the image-format plugins and the Qt libraries, one line each,
// after which it ends. Run by program_start_test.cpp.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "shell/app.h"
#include "shell/single_instance.h"

namespace {

void Report() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  QStringList plugins, qt;
  if (maps.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : maps.readAll().split('\n')) {
      const int slash = line.indexOf('/');
      if (slash < 0) continue;
      const QString path = QString::fromLocal8Bit(line.mid(slash));
      const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
      if (path.contains(QLatin1String("/imageformats/"))) {
        if (!plugins.contains(name)) plugins << name;
      } else if (name.startsWith(QLatin1String("libQt6"))) {
        const QString library = name.left(name.indexOf(QLatin1Char('.')));
        if (!qt.contains(library)) qt << library;
      }
    }
  }
  plugins.sort();
  qt.sort();
  std::printf("plugins: %s\nqt: %s\n",
              plugins.join(QLatin1Char(' ')).toLocal8Bit().constData(),
              qt.join(QLatin1Char(' ')).toLocal8Bit().constData());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zephlow"));
  zephlow::shell::SingleInstance instance;
  if (!instance.Claim()) return 3;
  zephlow::shell::App app;
  instance.SetOnBringForward([&app] { app.BringForward(); });
  app.Start();
  QTimer::singleShot(0, [] {
    Report();
    QApplication::quit();
  });
  return QApplication::exec();
}
