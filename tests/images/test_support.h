// Shared pieces of the images tests: a scratch program directory with its
// own settings file, a companion played from the fake launcher and sleeper,
// and the app's actions counted.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "platform/fakes.h"
#include "platform/file_ops.h"
#include "platform/private_profile.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/keys.h"

namespace zephlow::images::testing {

int RunImageFetchTests(int argc, char** argv);
int RunImageLoadSequenceTests(int argc, char** argv);
int RunCamTests(int argc, char** argv);
int RunWindowTests(int argc, char** argv);

inline QString FixturePath(const QString& name) {
  return QStringLiteral(ZEPHLOW_IMAGE_FIXTURES "/") + name;
}

class FakeActions : public settings::AppActions {
 public:
  void RefreshConditions() override { ++refreshes; }
  void ShowLocationDialog() override {}
  void RestoreMainWindow() override { ++restores; }
  void MinimizeMainWindow() override { ++minimizes; }
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return "Zephlow"; }
  void SavePresetLocation() override {}
  int refreshes = 0;
  int restores = 0;
  int minimizes = 0;
};

// What the played companion does for one download: at read `status_read`
// it first drops `picture` (a fixture name, or raw bytes) into the work
// directory, then writes `status`.
struct CompanionScript {
  int status_read = 1;
  std::string status = "Y";
  QString fixture;                  // copied under the requested local name
  std::optional<QByteArray> bytes;  // written instead of a fixture
};

// A program directory, a work directory and a settings file of its own
// ($XDG_CONFIG_HOME points into the scratch folder while it lives).
class Scratch {
 public:
  Scratch()
      : work_dir(dir.filePath(QStringLiteral("work")).toStdString()),
        fake(dir.filePath(QStringLiteral("bin")).toStdString(), work_dir),
        ctx{session, fake.platform, actions} {
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    old_config_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    fake.launcher.on_start = [this](const platform::FakeLauncher::Call& call) {
      if (!call.arguments.empty()) return;  // the wallpaper setter
      request_file = ReadWork(settings::kRequestFile);
      ++downloads;
      const std::string local = LastLine(request_file);
      fake.sleeper.on_sleep = [this, local](int sleep_number) {
        if (sleep_number != script.status_read) return;
        if (script.bytes) {
          WriteWork(local, *script.bytes);
        } else if (!script.fixture.isEmpty()) {
          CopyFixture(script.fixture, local);
        }
        SetSetting(settings::kKeyDownloadWrite, script.status);
      };
    };
  }
  ~Scratch() { qputenv("XDG_CONFIG_HOME", old_config_); }

  static void SetSetting(const char* key, const std::string& value) {
    platform::WriteIniValue(settings::kSectionSetting, key, value,
                            settings::kIniFile);
  }
  static void SetHost(const std::string& key, const std::string& value) {
    platform::WriteIniValue(settings::kSectionHosts, key, value,
                            settings::kIniFile);
  }

  std::string WorkPath(const std::string& name) const {
    return work_dir + "/" + name;
  }
  bool WorkFileExists(const std::string& name) const {
    return platform::FileExists(WorkPath(name));
  }
  QByteArray ReadWork(const std::string& name) const {
    QFile file(QString::fromStdString(WorkPath(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteWork(const std::string& name, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(WorkPath(name)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      file.write(bytes);
    }
  }
  void CopyFixture(const QString& fixture, const std::string& name) const {
    QFile::remove(QString::fromStdString(WorkPath(name)));
    QFile::copy(FixturePath(fixture), QString::fromStdString(WorkPath(name)));
  }
  // The argument lists the wallpaper setter was started with.
  std::vector<std::vector<std::string>> WallpaperCalls() const {
    std::vector<std::vector<std::string>> calls;
    for (const auto& call : fake.launcher.calls) {
      if (!call.arguments.empty()) calls.push_back(call.arguments);
    }
    return calls;
  }

  QTemporaryDir dir;
  std::string work_dir;
  platform::FakePlatform fake;
  settings::Session session;
  FakeActions actions;
  settings::Context ctx;
  CompanionScript script;
  QByteArray request_file;  // "urlg.dat" as the companion found it
  int downloads = 0;

 private:
  static std::string LastLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      const QByteArray line = it->trimmed();
      if (!line.isEmpty()) return line.toStdString();
    }
    return {};
  }
  QByteArray old_config_;
};

}  // namespace zephlow::images::testing
