// Stand-ins for the platform ports, for tests. Header only; each records
// what it was asked so a test can read it back.
#pragma once

#include <QImage>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"

namespace zephlow::platform {

// Sleeps no time; runs `on_sleep` after each sleep so a test can play the
// companion (write a status at a chosen poll).
class FakeSleeper : public Sleeper {
 public:
  // Both counters are updated before the callback runs, so `on_sleep` gets 1 for the first sleep
  // and can read totals that include it.
  void Sleep(int milliseconds) override {
    ++sleeps;
    total_milliseconds += milliseconds;
    if (on_sleep) on_sleep(sleeps);
  }
  int sleeps = 0;
  long long total_milliseconds = 0;
  std::function<void(int sleep_number)> on_sleep;
};

class FakeLauncher : public Launcher {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> arguments;
    std::string working_directory;
  };
  bool Start(const std::string& program,
             const std::vector<std::string>& arguments,
             const std::string& working_directory) override {
    // The call is recorded before `on_start` runs and whatever `succeed` says, so a test also sees
    // the starts that were reported as failed.
    calls.push_back({program, arguments, working_directory});
    // The callback gets a reference into `calls`, which a further Start may invalidate by growing
    // the vector; copy what must last.
    if (on_start) on_start(calls.back());
    return succeed;
  }
  std::vector<Call> calls;
  bool succeed = true;
  std::function<void(const Call&)> on_start;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  void Show(const std::string& text, MessageIcon icon) override {
    // Recorded first, so `on_show` finds its own message at the end of `shown`. Nothing waits for
    // a user.
    shown.emplace_back(text, icon);
    if (on_show) on_show(text);
  }
  // Copies the texts in the order shown and leaves the icons out.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& [text, icon] : shown) texts.push_back(text);
    return texts;
  }
  std::vector<std::pair<std::string, MessageIcon>> shown;
  std::function<void(const std::string&)> on_show;
};

class FakeCursor : public Cursor {
 public:
  // The flag holds only the latest state and does not nest: two SetHourglass calls and one
  // SetDefault leave it false, with the counters at 2 and 1.
  void SetHourglass() override { hourglass = true; ++hourglass_calls; }
  void SetDefault() override { hourglass = false; ++default_calls; }
  bool hourglass = false;
  int hourglass_calls = 0;
  int default_calls = 0;
};

class FakeBrowser : public Browser {
 public:
  void Open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

// Case-insensitive names, as the store it stands for.
class FakeUserStore : public UserStore {
 public:
  std::string Get(const std::string& app, const std::string& section,
                  const std::string& key) override {
    // A lookup with find adds no entry for a missing name. Such a name reads as an empty string,
    // just like a saved empty value; look in `values` to tell them apart.
    auto it = values.find(Name(app, section, key));
    return it == values.end() ? std::string() : it->second;
  }
  void Save(const std::string& app, const std::string& section,
            const std::string& key, const std::string& value) override {
    values[Name(app, section, key)] = value;
  }
  void DeleteSection(const std::string& app,
                     const std::string& section) override {
    // The closing backslash limits the match to the whole section name: deleting "Main" looks for
    // "zephlow\main\" and leaves "zephlow\main2\top" alone.
    const std::string prefix = Lower(app) + "\\" + Lower(section) + "\\";
    for (auto it = values.begin(); it != values.end();) {
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = it->first.rfind(prefix, 0) == 0 ? values.erase(it) : std::next(it);
    }
    // Counts the calls, including those that matched no entry.
    ++sections_deleted;
  }
  static std::string Lower(std::string s) {
    // Taking each character as unsigned char matters for bytes above 127, since tolower is
    // undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return s;
  }
  // Get, Save and DeleteSection all rely on this form: "Zephlow", "Main", "Top" gives
  // "zephlow\main\top".
  static std::string Name(const std::string& app, const std::string& section,
                          const std::string& key) {
    return Lower(app) + "\\" + Lower(section) + "\\" + Lower(key);
  }
  // The keys are in lower case, so a test that reads the map directly should build them with Name.
  std::map<std::string, std::string> values;
  int sections_deleted = 0;
};

class FakeNotifyArea : public NotifyArea {
 public:
  bool Shell_NotifyIconA(NotifyMessage message,
                         const TrayIconData& record) override {
    // Keeps a copy of each record in order, and reports success even when `available` is false.
    sent.emplace_back(message, record);
    return true;
  }
  bool Available() const override { return available; }
  void SetCallback(std::function<void(int)> cb) override {
    // Nothing in this class calls it; a test plays the tray by calling `callback` itself.
    callback = std::move(cb);
  }
  // Only the pointer is kept, and the menu is not deleted here, so it must still exist when a test
  // uses it.
  void SetMenu(QMenu* handed) override { menu = handed; }
  bool StatusNotifierHost() const override { return status_notifier; }
  void SetOverlay(const TrayOverlay& overlay) override {
    overlays.push_back(overlay);
  }
  std::vector<std::pair<NotifyMessage, TrayIconData>> sent;
  std::vector<TrayOverlay> overlays;
  bool available = true;
  std::function<void(int)> callback;
  QMenu* menu = nullptr;
  bool status_notifier = false;
};

class FakeMemoryStatus : public MemoryStatus {
 public:
  MemoryFigures Query() override { return figures; }
  MemoryFigures figures;
};

// Loads real files with QImage (format from content), so a test can also
// check what the loader was asked.
class FakePictureLoader : public PictureLoader {
 public:
  bool Load(const std::string& path, QImage* picture) override {
    // Noted before the load, so paths that fail are listed too.
    asked.push_back(path);
    QImage image;
    // On failure `*picture` stays as it was. A null `picture` is allowed and only asks whether the
    // file loads.
    if (!image.load(QString::fromStdString(path))) return false;
    if (picture) *picture = image;
    return true;
  }
  std::vector<std::string> asked;
};

// All fakes in one bundle, with a Platform over them.
struct FakePlatform {
  explicit FakePlatform(std::string program_dir = ".",
                        std::string work_dir = ".")
      : platform{sleeper, launcher, messages, cursor,   browser,
                 store,   notify,   memory,   pictures, std::move(program_dir),
                 std::move(work_dir)} {}
  FakeSleeper sleeper;
  FakeLauncher launcher;
  FakeMessageBoxes messages;
  FakeCursor cursor;
  FakeBrowser browser;
  FakeUserStore store;
  FakeNotifyArea notify;
  FakeMemoryStatus memory;
  FakePictureLoader pictures;
  // Must stay the last member: members are built in the order they are declared, so the fakes
  // handed to it already exist, and it is destroyed before them.
  Platform platform;
};

}  // namespace zephlow::platform
