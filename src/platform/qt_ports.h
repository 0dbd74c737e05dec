// The real ports over Qt and POSIX, and the bundle the program builds.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/locked_file_edit.h"
#include "platform/ports.h"

namespace zephlow::platform {

// Keeps windows drawn and the window system answered while it sleeps, but
// queues user input instead of acting on it. Timers still fire; the
// program's handlers check WaitGuard::Active() and stand back.
class QtSleeper : public Sleeper {
 public:
  void Sleep(int milliseconds) override;
};

// While it lives, a wait for the settings-file lock (locked_file_edit.h)
// passes its time as a companion wait does: windows drawn, no input acted
// on, and the program's handlers standing back (a WaitGuard is active).
class QtLockWait {
 public:
  explicit QtLockWait(
      std::chrono::milliseconds bound = kDefaultLockWaitBound);
  ~QtLockWait();
  QtLockWait(const QtLockWait&) = delete;
  QtLockWait& operator=(const QtLockWait&) = delete;

 private:
  LockWaitPolicy previous_;
};

// QProcess::startDetached with an argument list: no shell ever sees the
// arguments.
class QtLauncher : public Launcher {
 public:
  bool Start(const std::string& program,
             const std::vector<std::string>& arguments,
             const std::string& working_directory) override;
};

// A modal QMessageBox titled "Zephlow" with one OK button; the text is
// shown as plain text, exactly as given.
class QtMessageBoxes : public MessageBoxes {
 public:
  void Show(const std::string& text, MessageIcon icon) override;
};

// The application-wide wait cursor. The pointer is a setting, not a stack:
// SetHourglass twice and SetDefault once leave the normal pointer.
class QtCursor : public Cursor {
 public:
  ~QtCursor() override;
  void SetHourglass() override;
  void SetDefault() override;

 private:
  int overrides_ = 0;
};

class QtBrowser : public Browser {
 public:
  void Open(const std::string& address) override;
};

// The record's mouse code for a tray activation; 0 for those the shell's
// handler has no use for.
int MouseCodeFor(QSystemTrayIcon::ActivationReason reason);

// The tray icon over QSystemTrayIcon. Activations reach the callback as the
// mouse codes of the icon record: click 513, double click 515, context 517.
// Under an XEmbed tray the shell pops its own menu on those codes; a
// StatusNotifierItem panel is handed the menu (SetMenu) and shows it
// itself, and gets every picture at its own sizes.
class QtNotifyArea : public NotifyArea {
 public:
  QtNotifyArea();
  ~QtNotifyArea() override;
  bool Shell_NotifyIconA(NotifyMessage message,
                         const TrayIconData& record) override;
  bool Available() const override;
  void SetCallback(std::function<void(int code)> callback) override;
  void SetMenu(QMenu* menu) override;
  bool StatusNotifierHost() const override;
  void SetOverlay(const TrayOverlay& overlay) override;

  // The Qt icon, or null before NIM_ADD and after NIM_DELETE.
  const QSystemTrayIcon* TrayIcon() const { return icon_.get(); }

 private:
  void Apply(const TrayIconData& record);
  void Describe();
  void Deliver(int code);
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<QObject> xembed_filter_;
  std::function<void(int)> callback_;
  QPointer<QMenu> menu_;
  bool status_notifier_ = false;
  TrayIconData last_record_;
  TrayOverlay overlay_;
};

// MemTotal and MemAvailable of /proc/meminfo (sysinfo when it is missing).
class QtMemoryStatus : public MemoryStatus {
 public:
  MemoryFigures Query() override;
};

// GIF, JPEG and PNG, the format told from the bytes (picture_format.h), so
// "calgary" without an extension and a ".jpg" that holds a GIF both load.
class QtPictureLoader : public PictureLoader {
 public:
  bool Load(const std::string& path, QImage* picture) override;
};

// All real ports in one bundle, with a Platform over them.
struct RealPlatform {
  RealPlatform(std::string program_dir, std::string work_dir);
  QtLockWait lock_wait;
  QtSleeper sleeper;
  QtLauncher launcher;
  QtMessageBoxes messages;
  QtCursor cursor;
  QtBrowser browser;
  FileUserStore store;
  QtNotifyArea notify;
  QtMemoryStatus memory;
  QtPictureLoader pictures;
  Platform platform;
};

}  // namespace zephlow::platform
