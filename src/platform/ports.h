// The side effects of the program, each behind a small interface so that the
// procedures can be driven by tests: a test hands in fakes (fakes.h) and runs
// a five-minute wait in milliseconds. The real implementations (qt_ports.h)
// sit on Qt and POSIX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/notify_icon.h"
#include "platform/user_store.h"

class QImage;

namespace zephlow::platform {

// A blocking sleep. The real one keeps windows drawn and answers the window
// system but acts on no input and runs none of the program's handlers
// (see WaitGuard).
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int milliseconds) = 0;
};

// Starts another program from an argument list (never a shell).
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Returns false when the program could not be started.
  virtual bool Start(const std::string& program,
                     const std::vector<std::string>& arguments,
                     const std::string& working_directory) = 0;
};

enum class MessageIcon { kInformation, kWarning };

// Modal message boxes: title "Zephlow", one OK button.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Show(const std::string& text, MessageIcon icon) = 0;
};

// The application-wide mouse pointer.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual void SetHourglass() = 0;
  virtual void SetDefault() = 0;
};

// Opens a web address in the user's browser. The result is not examined.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void Open(const std::string& address) = 0;
};

struct MemoryFigures {
  std::uint64_t total_physical_bytes = 0;
  std::uint64_t available_physical_bytes = 0;
};

class MemoryStatus {
 public:
  virtual ~MemoryStatus() = default;
  virtual MemoryFigures Query() = 0;
};

// Reads GIF and JPEG (and whatever else Qt reads), recognising the format by
// content, not by the file's name.
class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // False when the file is missing, empty or not a picture.
  virtual bool Load(const std::string& path, QImage* picture) = 0;
};

// Everything a procedure may touch outside itself, handed in by reference.
// `program_dir` holds the executables; `work_dir` is the current directory
// where downloads and "urlg.dat" live.
struct Platform {
  Sleeper& sleeper;
  Launcher& launcher;
  MessageBoxes& messages;
  Cursor& cursor;
  Browser& browser;
  UserStore& store;
  NotifyArea& notify_area;
  MemoryStatus& memory;
  PictureLoader& pictures;
  std::string program_dir;
  std::string work_dir;
  // Where the login's autostart entry goes (AutostartDir() for the real
  // program); empty: the program offers no start at login.
  std::string autostart_dir = {};
  // Where the program keeps its own state between runs (StateDir() for
  // the real program); empty: it keeps none.
  std::string state_dir = {};
};

}  // namespace zephlow::platform
