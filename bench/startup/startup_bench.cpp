// Start-up benchmark: the time from exec until a program's tray icon is
// embedded in the tray and mapped there, and its resident memory once it
// has started, for Zephlow beside a bare Qt tray program (bare_tray.cpp).
// An X client of its own watches for the icon, so the figures carry no
// polling: it selects SubstructureNotify on the root window, takes the
// ReparentNotify of a window of the started process leaving the root for
// the tray, and then that window's MapNotify.
//
// It runs on $DISPLAY, where a tray host (trayer) must own the system tray
// selection. The two programs run in interleaved pairs, which of them goes
// first swapped every pair, after one pair that warms the file cache and is
// not counted; it prints medians and the ratios of the medians.
// Goals: start to tray icon 1.10x the bare program or less, resident memory
// 1.15x or less.
//
// Usage: startup_bench [--pairs N] [--settle-ms M] BARE ZEPHLOW
//   --pairs      pairs counted (default 50)
//   --settle-ms  how long a program runs on after its icon showed before
//                its memory is read (default 1000)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTimeGoal = 1.10;
constexpr double kMemoryGoal = 1.15;
constexpr auto kStartTimeout = std::chrono::seconds(20);

struct Sample {
  double start_ms = 0;  // exec until the icon is mapped in the tray
  long rss_kb = 0;      // VmRSS after the settle time
  double cpu_ms = 0;    // user and system time until it was stopped
  // What it had loaded after the settle time: image-format plugins, and
  // Qt libraries beyond Core, Gui, Widgets, DBus and the xcb platform's.
  std::set<std::string> plugins;
  std::set<std::string> extra_qt;
};

// A window that went away under a request is no fault here.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

std::string BaseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

void ReadLoaded(pid_t pid, Sample* sample) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const std::string name = BaseName(path);
    if (path.find("/imageformats/") != std::string::npos) {
      sample->plugins.insert(name);
    } else if (name.rfind("libQt6", 0) == 0) {
      static const char* const kBare[] = {"libQt6Core.", "libQt6Gui.",
                                          "libQt6Widgets.", "libQt6DBus.",
                                          "libQt6XcbQpa."};
      bool bare = false;
      for (const char* prefix : kBare)
        bare = bare || name.rfind(prefix, 0) == 0;
      if (!bare) sample->extra_qt.insert(name.substr(0, name.find('.')));
    }
  }
}

double Milliseconds(const timeval& t) {
  return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

class TrayWatch {
 public:
  explicit TrayWatch(Display* display)
      : display_(display),
        root_(DefaultRootWindow(display)),
        wm_pid_(XInternAtom(display, "_NET_WM_PID", False)) {
    const std::string selection =
        "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    tray_selection_ = XInternAtom(display, selection.c_str(), False);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
  }

  // Waits up to ten seconds for a tray host to own the selection.
  bool WaitForTray() {
    for (int i = 0; i < 1000; ++i) {
      if (XGetSelectionOwner(display_, tray_selection_) != None) return true;
      ::usleep(10000);
    }
    return false;
  }

  std::optional<Sample> Measure(const std::string& program, int settle_ms) {
    Drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      ::close(ConnectionNumber(display_));
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const Window icon = WaitForIcon(pid, start);
    if (icon == None) {
      std::fprintf(stderr, "startup_bench: %s showed no tray icon\n",
                   program.c_str());
      Stop(pid);
      return std::nullopt;
    }
    Sample sample;
    sample.start_ms =
        std::chrono::duration<double, std::milli>(embedded_ - start).count();
    Pump(Clock::now() + std::chrono::milliseconds(settle_ms), None);
    sample.rss_kb = ResidentKilobytes(pid);
    ReadLoaded(pid, &sample);
    sample.cpu_ms = Stop(pid);
    // Until the tray has let the icon go, so the next start finds it idle.
    Pump(Clock::now() + std::chrono::seconds(2), icon);
    Pump(Clock::now() + std::chrono::milliseconds(100), None);
    return sample;
  }

 private:
  // The window of `pid` that the tray took in, once it is mapped there;
  // None when the program ended or the time ran out first.
  Window WaitForIcon(pid_t pid, Clock::time_point start) {
    Window icon = None;
    while (Clock::now() - start < kStartTimeout) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == ReparentNotify && icon == None &&
            event.xreparent.event == root_ && event.xreparent.parent != root_ &&
            WindowPid(event.xreparent.window) == pid) {
          icon = event.xreparent.window;
          XSelectInput(display_, icon, StructureNotifyMask);
          // It may have been mapped before the selection took hold.
          XWindowAttributes attributes;
          if (XGetWindowAttributes(display_, icon, &attributes) &&
              attributes.map_state != IsUnmapped) {
            embedded_ = Clock::now();
            return icon;
          }
        } else if (event.type == MapNotify && icon != None &&
                   event.xmap.window == icon) {
          embedded_ = Clock::now();
          return icon;
        }
      }
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        reaped_ = pid;
        return None;
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&fd, 1, 50);
    }
    return None;
  }

  // Handles events until `until`, or until `gone` is destroyed.
  void Pump(Clock::time_point until, Window gone) {
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (gone != None && event.type == DestroyNotify &&
            event.xdestroywindow.window == gone) {
          return;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - Clock::now())
                            .count();
      if (left <= 0) return;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left));
    }
  }

  void Drain() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }

  pid_t WindowPid(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(display_, window, wm_pid_, 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
      pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return pid;
  }

  // Ends the program; its CPU time in milliseconds.
  double Stop(pid_t pid) {
    rusage usage{};
    int status = 0;
    if (reaped_ != pid) {
      ::kill(pid, SIGTERM);
      ::wait4(pid, &status, 0, &usage);
    }
    reaped_ = -1;
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  }

  Display* display_;
  Window root_;
  Atom wm_pid_;
  Atom tray_selection_ = None;
  Clock::time_point embedded_;
  pid_t reaped_ = -1;
};

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
  double start_ms, rss_mb, cpu_ms, start_low, start_high;
};

Figures Summarise(const std::vector<Sample>& samples) {
  std::vector<double> start, rss, cpu;
  for (const Sample& s : samples) {
    start.push_back(s.start_ms);
    rss.push_back(s.rss_kb / 1024.0);
    cpu.push_back(s.cpu_ms);
  }
  std::sort(start.begin(), start.end());
  return {Median(start), Median(rss), Median(cpu), start[start.size() / 4],
          start[(start.size() * 3) / 4]};
}

int Usage() {
  std::fputs("Usage: startup_bench [--pairs N] [--settle-ms M] BARE ZEPHLOW\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int pairs = 50;
  int settle_ms = 1000;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pairs" && i + 1 < argc) {
      pairs = std::atoi(argv[++i]);
    } else if (arg == "--settle-ms" && i + 1 < argc) {
      settle_ms = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      programs.push_back(arg);
    }
  }
  if (programs.size() != 2 || pairs < 1 || settle_ms < 0) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("startup_bench: cannot open the display $DISPLAY\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);
  TrayWatch watch(display);
  if (!watch.WaitForTray()) {
    std::fputs("startup_bench: no tray host owns the tray selection\n", stderr);
    return 1;
  }

  std::vector<Sample> samples[2];
  for (int pair = 0; pair <= pairs; ++pair) {
    for (int k = 0; k < 2; ++k) {
      const int which = (pair + k) % 2;
      const std::optional<Sample> sample =
          watch.Measure(programs[which], settle_ms);
      if (!sample) return 1;
      if (pair > 0) samples[which].push_back(*sample);
    }
  }
  XCloseDisplay(display);

  const Figures bare = Summarise(samples[0]);
  const Figures zephlow = Summarise(samples[1]);
  std::printf(
      "Start until the tray icon is mapped in the tray: %d interleaved "
      "pairs, medians (display %s)\n",
      pairs, std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
  std::printf("  %-22s %9s %13s %10s %10s\n", "", "start ms", "(quartiles)",
              "VmRSS MB", "CPU ms");
  const auto row = [](const char* name, const Figures& f) {
    std::printf("  %-22s %9.1f %6.1f-%-6.1f %10.1f %10.1f\n", name, f.start_ms,
                f.start_low, f.start_high, f.rss_mb, f.cpu_ms);
  };
  row("bare Qt tray program", bare);
  row("zephlow", zephlow);
  const double time_ratio = zephlow.start_ms / bare.start_ms;
  const double memory_ratio = zephlow.rss_mb / bare.rss_mb;
  std::printf("  time ratio   %.3fx (goal: %.2fx or less) %s\n", time_ratio,
              kTimeGoal, time_ratio <= kTimeGoal ? "ok" : "MISSED");
  std::printf("  memory ratio %.3fx (goal: %.2fx or less) %s\n", memory_ratio,
              kMemoryGoal, memory_ratio <= kMemoryGoal ? "ok" : "MISSED");
  std::printf("  CPU ratio    %.3fx\n", zephlow.cpu_ms / bare.cpu_ms);
  // Of the last run of each.
  const auto loaded = [](const char* name, const Sample& s) {
    std::string plugins, extra;
    for (const std::string& p : s.plugins) plugins += " " + p;
    for (const std::string& q : s.extra_qt) extra += " " + q;
    std::printf("  %s loaded image plugins:%s; more Qt libraries:%s\n", name,
                plugins.empty() ? " none" : plugins.c_str(),
                extra.empty() ? " none" : extra.c_str());
  };
  loaded("bare program", samples[0].back());
  loaded("zephlow", samples[1].back());
  return 0;
}
