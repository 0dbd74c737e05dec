// Shared stand-ins for the conditions tests: a window that keeps its label
// texts, the application's actions, the image fetcher, and a scratch
// settings folder and work directory per test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conditions/conditions_view.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "platform/tray_context.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/image_fetcher.h"
#include "settings/session.h"

namespace zephlow::conditions::testing {

// Label values are cut by length and can run on over the lines that follow, so the tests compare
// what stands before the first CR or LF. Without a line break find_first_of gives npos and the
// whole text comes back.
inline std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

class FakeConditionsView : public ConditionsView {
 public:
  void SetLabelText(Field field, const std::string& text) override {
    // The enumerator's number is the slot, unchecked by operator[], so the array must have at
    // least as many slots as Field has values. Slot 0 is the observation line, which the clearing
    // test relies on.
    labels[static_cast<std::size_t>(field)] = text;
  }
  std::string LabelText(Field field) const override {
    return labels[static_cast<std::size_t>(field)];
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusLine(const std::string& text) override {
    status_lines.push_back(text);
  }
  void Repaint() override { ++repaints; }

  // Use this to compare with a table value; LabelText keeps the full cut, including any lines
  // after the first.
  std::string Shown(Field field) const { return FirstLine(LabelText(field)); }

  std::array<std::string, 13> labels{};
  std::string caption;
  std::vector<std::string> status_lines;
  int repaints = 0;
};

// Counts the calls the tests ask about and lets a test look at the state at the very moment of a
// call through the two hooks.
class FakeAppActions : public settings::AppActions {
 public:
  void RefreshConditions() override {
    ++refreshes;
    // Calling an empty std::function throws, so a test that sets no hook needs this check. The
    // hook runs after the count has gone up.
    if (on_refresh) on_refresh();
  }
  void ShowLocationDialog() override { ++location_dialogs; }
  void RestoreMainWindow() override {}
  void MinimizeMainWindow() override {}
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return {}; }
  void SavePresetLocation() override {
    ++presets_saved;
    if (on_save_preset) on_save_preset();
  }

  int refreshes = 0;
  int location_dialogs = 0;
  int presets_saved = 0;
  std::function<void()> on_refresh;
  std::function<void()> on_save_preset;
};

// Each fetch names its image as the real downloads do, notes whether the
// wallpaper pass was on while it ran, and reports `arrives`.
class FakeImageFetcher : public settings::ImageFetcher {
 public:
  explicit FakeImageFetcher(settings::Session& session) : session_(session) {}
  bool FetchInfraredImage() override {
    return Fetched("infrared", "sat_ir_us.gif");
  }
  bool FetchRadarImage() override { return Fetched("radar", "MDR.GIF"); }
  bool FetchTopoRadarImage() override { return Fetched("topo", "MDRTOPO.GIF"); }

  bool arrives = true;
  std::vector<std::string> fetched;
  std::vector<std::string> pass_during_fetch;

 private:
  // The pass flag is noted at call time because the session may hold another value once the caller
  // is done. DownloadedFile is set even when `arrives` is false, so a failed fetch still leaves
  // its file name behind.
  bool Fetched(const char* which, const char* file) {
    fetched.push_back(which);
    pass_during_fetch.push_back(session_.AutoWallpaperPass);
    session_.DownloadedFile = file;
    return arrives;
  }
  settings::Session& session_;
};

// A settings folder (XDG_CONFIG_HOME) and a work directory of its own, the
// fakes over them, and the context a procedure is handed.
class Scratch {
 public:
  // The old XDG_CONFIG_HOME is read in the initialiser list, before the body overwrites it. The
  // work and program folders are made here; the config folder is only named.
  Scratch()
      : dir_(std::make_unique<QTemporaryDir>()),
        saved_config_(qgetenv("XDG_CONFIG_HOME")),
        fakes_(std::make_unique<platform::FakePlatform>(
            dir_->filePath("program").toStdString(),
            dir_->filePath("work").toStdString())) {
    QDir().mkpath(dir_->filePath("work"));
    QDir().mkpath(dir_->filePath("program"));
    qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toUtf8());
  }
  ~Scratch() {
    // A null array means the variable was not set at all, which differs from set but empty, so it
    // is removed again instead of being put back as an empty value. This runs before the members
    // go, hence before the temporary folder is deleted.
    if (saved_config_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", saved_config_);
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  platform::FakePlatform& fakes() { return *fakes_; }
  settings::Session& session() { return session_; }
  FakeAppActions& actions() { return actions_; }
  settings::Context& context() { return context_; }
  platform::TrayIconData& record() { return record_; }
  platform::TrayContext& tray() { return tray_; }

  QString WorkPath(const QString& name) const {
    return dir_->filePath("work/" + name);
  }
  bool WorkFileExists(const QString& name) const {
    return QFile::exists(WorkPath(name));
  }
  // Replaces any earlier content. An empty array still creates the file, which is how a test gets
  // a file of length zero as opposed to no file.
  void PutWorkFile(const QString& name, const QByteArray& bytes) const {
    QFile file(WorkPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      file.write(bytes);
    }
  }

  // What the companion does: its status in [Setting] "download".
  static void CompanionWrites(const std::string& status) {
    platform::WriteIniValue("Setting", "download", status, "Zephlow.ini");
  }
  static std::string Ini(const std::string& section, const std::string& key) {
    return platform::ReadIniValue(section, key, "Zephlow.ini");
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray saved_config_;
  std::unique_ptr<platform::FakePlatform> fakes_;
  settings::Session session_;
  FakeAppActions actions_;
  // Members are built in the order of declaration, so this must stay below session_, fakes_ and
  // actions_, and tray_ below record_ and fakes_.
  settings::Context context_{session_, fakes_->platform, actions_};
  platform::TrayIconData record_;
  platform::TrayContext tray_{record_, fakes_->notify};
};

// A file that can't be opened gives the same empty array as an empty file, so a caller that
// depends on the content should check for it. The file is read without text conversion, which
// keeps CR LF pairs and so the character positions the parser tests count on.
inline QByteArray FixtureBytes(const QString& name) {
  QFile file(QStringLiteral(ZEPHLOW_CONDITIONS_FIXTURES) + "/" + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace zephlow::conditions::testing
