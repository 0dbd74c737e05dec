// The app object over fake ports, started with an existing user's (empty)
// settings file, with a US place chosen (the county prompt opens for one
// only); for the tests that open its windows as a user does.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "platform/fakes.h"
#include "shell/app.h"

namespace zephlow::shell::testing {

class AppBench {
 public:
  AppBench() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    QVERIFY(QDir(config_.path()).mkpath(QStringLiteral("zephlow")));
    QFile settings(config_.filePath(QStringLiteral("zephlow/Zephlow.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    fakes = std::make_unique<platform::FakePlatform>(
        ".", config_.path().toStdString());
    app = std::make_unique<App>(fakes->platform, [] {});
    app->Start();
    app->session().SelectedRegion = "IL";
    app->session().SelectedCity = "Chicago";
  }
  ~AppBench() {
    app.reset();
    fakes.reset();
    QDir::setCurrent(QDir::tempPath());
  }

  std::unique_ptr<platform::FakePlatform> fakes;
  std::unique_ptr<App> app;

 private:
  QTemporaryDir config_;
};

// The shown top-level window of that name, or null.
inline QWidget* OpenWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace zephlow::shell::testing
