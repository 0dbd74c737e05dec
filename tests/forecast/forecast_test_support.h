// Shared pieces of the forecast tests: a scratch home for the settings file
// and the downloads, a fake companion, and fakes of the window and the app.
#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>
#include <string>

#include "forecast/report_view.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/keys.h"
#include "settings/session.h"

namespace zephlow::forecast::testing {

// Binary mode keeps CR LF as it stands in the file. A file that can't be opened gives an empty
// string, not an error.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces an existing file. The directory must exist already, and a failed write goes unreported.
inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The build defines ZEPHLOW_FORECAST_FIXTURES as the root folder; state TX and name zone.html give
// TX/zone.html below it.
inline std::string FixturePage(const std::string& state,
                               const std::string& name) {
  return ReadFile(std::string(ZEPHLOW_FORECAST_FIXTURES) + "/" + state + "/" +
                  name);
}

// Keeps the caption and text in public members, so a test can set a starting state and read the
// result. Parameters share the members' names, hence this-> in the setters.
class FakeReportView : public ReportView {
 public:
  void SetCaption(const std::string& caption) override { this->caption = caption; }
  std::string Caption() const override { return caption; }
  void SetText(const std::string& text) override { this->text = text; }
  void AppendText(const std::string& text) override { this->text += text; }
  void Repaint() override { ++repaints; }
  void Unload() override { ++unloads; }
  std::string caption;
  std::string text;
  int repaints = 0;
  int unloads = 0;
};

// Counts the minimise and restore calls and answers with a fixed caption; the other actions do
// nothing.
class FakeAppActions : public settings::AppActions {
 public:
  void RefreshConditions() override {}
  void ShowLocationDialog() override {}
  void RestoreMainWindow() override { ++restores; }
  void MinimizeMainWindow() override { ++minimises; }
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return caption; }
  void SavePresetLocation() override {}
  std::string caption = "Zephlow - Dallas, Texas";
  int restores = 0;
  int minimises = 0;
};

// A settings file and a work directory of their own, the fakes, and a
// Context over them. The settings file is found through XDG_CONFIG_HOME.
class Scratch {
 public:
  // XDG_CONFIG_HOME has to be set before the first WriteIniValue, or the host would go to another
  // settings file. The variable belongs to the whole process, so two Scratch objects alive
  // together would both use the later one's settings.
  Scratch()
      : fakes_(dir_.filePath("bin").toStdString(),
               dir_.filePath("work").toStdString()),
        ctx{session, fakes_.platform, actions} {
    QDir(dir_.path()).mkpath("bin");
    QDir(dir_.path()).mkpath("work");
    QDir(dir_.path()).mkpath("config");
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    platform::WriteIniValue(settings::kSectionHosts, "ForecastHost",
                            "http://127.0.0.1:8321", settings::kIniFile);
    session.SelectedRegion = "TX";
    session.SelectedCity = "Dallas";
  }

  platform::FakePlatform& fakes() { return fakes_; }
  std::string WorkFile(const std::string& name) const {
    return fakes_.platform.work_dir + "/" + name;
  }
  // Plays the companion's answer: the waiting code learns the outcome from this letter in the
  // settings file.
  void SetStatus(const std::string& letter) {
    platform::WriteIniValue(settings::kSectionSetting, "download", letter,
                            settings::kIniFile);
  }
  std::string Status() const {
    return platform::ReadIniValue(settings::kSectionSetting, "Download",
                                  settings::kIniFile);
  }
  // The companion: on start it stores `page` as `local_file`; it reports
  // `letter` at poll `at_poll` after that start (never when 0).
  void PlayCompanion(const std::string& local_file, const std::string& page,
                     int at_poll, const std::string& letter = "Y") {
    // Records the request, caption and status before the page is written, so they show the state
    // at launch. The hooks capture this, so the Scratch has to outlive each call of them.
    fakes_.launcher.on_start = [this, local_file, page](const auto&) {
      request_seen = ReadFile(WorkFile(settings::kRequestFile));
      caption_at_start = view_for_start ? view_for_start->Caption() : "";
      status_at_start = Status();
      // Polls are counted from this start. If the first wait used sleep 1, the second start notes
      // 1, and sleep 2 is again poll 1.
      sleeps_at_start_ = fakes_.sleeper.sleeps;
      WriteFile(WorkFile(local_file), page);
    };
    fakes_.sleeper.on_sleep = [this, at_poll, letter](int sleep_number) {
      if (at_poll > 0 && sleep_number - sleeps_at_start_ == at_poll)
        SetStatus(letter);
    };
  }

  settings::Session session;
  FakeAppActions actions;
  // May stay null; caption_at_start is then empty.
  const ReportView* view_for_start = nullptr;
  std::string request_seen;
  std::string caption_at_start;
  std::string status_at_start;

 private:
  int sleeps_at_start_ = 0;
  // Declared before fakes_, whose paths are made from it. Members are built in this order.
  QTemporaryDir dir_;
  platform::FakePlatform fakes_;

 public:
  // Comes last because it is built over session, actions and fakes_. Tests change session
  // afterwards and the code under test sees the change through ctx.
  settings::Context ctx;
};

}  // namespace zephlow::forecast::testing
