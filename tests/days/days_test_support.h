// What the Days Ahead suites share: the fixture files, a scratch settings
// file and work folder with fake ports, and a companion played by a test.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>
#include <string>

#include "days/days_model.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/keys.h"
#include "settings/session.h"

namespace zephlow::days::testing {

int RunModelTests(int argc, char** argv);
int RunTextsTests(int argc, char** argv);
int RunChartGeometryTests(int argc, char** argv);
int RunRequestTests(int argc, char** argv);
int RunFetchTests(int argc, char** argv);
int RunWindowTests(int argc, char** argv);
int RunFeatureTests(int argc, char** argv);

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// tests/fixtures/days/<name>.
inline std::string FixtureText(const std::string& name) {
  return ReadText(std::string(ZEPHLOW_DAYS_FIXTURES) + "/" + name);
}

inline DaysModel FixtureModel(const std::string& name) {
  DaysReading reading = ReadDaysFile(FixtureText(name));
  if (!reading.model) qFatal("fixture %s unreadable", name.c_str());
  return *reading.model;
}

// Seconds since the epoch of an ISO time with its offset.
inline qint64 Utc(const char* text) {
  const auto time = ParsePlaceTime(QString::fromLatin1(text), 0);
  if (!time) qFatal("bad time %s", text);
  return time->utc_seconds;
}

class FakeAppActions : public settings::AppActions {
 public:
  void RefreshConditions() override {}
  void ShowLocationDialog() override {}
  void RestoreMainWindow() override { ++restores; }
  void MinimizeMainWindow() override {}
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return {}; }
  void SavePresetLocation() override {}
  int restores = 0;
};

// A settings file and a work folder of their own, the fakes, a Context over
// them, and Chicago chosen. The settings file is found through
// XDG_CONFIG_HOME.
class Scratch {
 public:
  static constexpr char kHost[] = "http://127.0.0.1:8321";

  Scratch()
      : fakes_(dir_.filePath("bin").toStdString(),
               dir_.filePath("work").toStdString()),
        ctx{session, fakes_.platform, actions} {
    QDir(dir_.path()).mkpath("bin");
    QDir(dir_.path()).mkpath("work");
    QDir(dir_.path()).mkpath("config");
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    platform::WriteIniValue(settings::kSectionHosts, "DaysHost", kHost,
                            settings::kIniFile);
    session.SelectedRegion = "IL";
    session.SelectedCity = "Chicago";
    session.PagePlaceText = "Chicago, Illinois";
  }

  platform::FakePlatform& fakes() { return fakes_; }
  std::string WorkFile(const std::string& name) const {
    return fakes_.platform.work_dir + "/" + name;
  }
  void SetStatus(const std::string& letter) {
    platform::WriteIniValue(settings::kSectionSetting, "download", letter,
                            settings::kIniFile);
  }
  void SetUnits(const std::string& key) {
    platform::WriteIniValue(settings::kSectionDisplay, settings::kKeyUnits, key,
                            settings::kIniFile);
  }

  // The companion: on each start it keeps the request file's text, stores
  // `file` (when not empty) as days.json and answers `letter` at the first
  // poll; a letter "" never answers.
  void PlayCompanion(const std::string& file, const std::string& letter) {
    fakes_.launcher.on_start = [this, file, letter](const auto&) {
      requests.push_back(ReadText(WorkFile(settings::kRequestFile)));
      if (!file.empty()) WriteText(WorkFile("days.json"), file);
      pending_letter_ = letter;
    };
    fakes_.sleeper.on_sleep = [this](int) {
      if (!pending_letter_.empty()) SetStatus(pending_letter_);
      pending_letter_.clear();
    };
  }

  settings::Session session;
  FakeAppActions actions;
  std::vector<std::string> requests;

 private:
  std::string pending_letter_;
  QTemporaryDir dir_;
  platform::FakePlatform fakes_;

 public:
  settings::Context ctx;
};

}  // namespace zephlow::days::testing
