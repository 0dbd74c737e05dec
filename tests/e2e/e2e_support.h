// What the in-process walks need to act as a user on a real X server:
// the checks before a walk starts, menu and list picks by mouse (a place,
// a Get Stats item, the forecast prompt, a window opened from a menu),
// message boxes read and answered, the main window's labels, the request
// log of the fixture server, screenshots, the tray tip, and the tray
// picture told apart by its pixels; and the texts the walks expect.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <source_location>
#include <string>

#include "platform/notify_icon.h"

class QAction;
class QComboBox;
class QMainWindow;

namespace zephlow::shell {
class App;
class Form1;
}  // namespace zephlow::shell

namespace zephlow::e2e {

// What the program says, as the walks expect it.
inline constexpr char kErrorGettingData[] =
    "Error getting data.  Please try again in a few minutes.";
inline constexpr char kErrorGettingImage[] =
    "Error getting image.  Please try again in a few minutes.";
inline constexpr char kErrorGettingForecast[] =
    "Error getting forecast.  Please try again in a few minutes.";
inline constexpr char kNotOnline[] = "Zephlow paused - you're not online...";
inline constexpr char kErrorCaption[] = "Zephlow - error retrieving data...";

// Resolution of a name under .invalid fails at once, online or not: the
// companion answers "not connected".
inline constexpr char kUnresolvableHost[] = "http://zephlow-test.invalid";

// The clock the conditions answers of tests/fixtures/bridge were recorded
// for (their observations are fresh then).
inline constexpr char kBridgeClock[] = "2026-01-14T23:10:00Z";

// What run_e2e.py hands the walk through the environment.
struct Environment {
  QString site_url;     // ZEPHLOW_E2E_SITE: "http://127.0.0.1:PORT"
  QString request_log;  // ZEPHLOW_E2E_REQUEST_LOG: the server's --log
  QString program_dir;  // ZEPHLOW_E2E_PROGRAM_DIR: holds ZFETCH1.scr
  QString work_dir;     // ZEPHLOW_E2E_WORK_DIR: fresh and empty
  QString artifacts;    // ZEPHLOW_E2E_ARTIFACTS: screenshots go here

  // Empty when all are set, else the names that are missing.
  static Environment Read(QString* missing);
};

// What every walk checks before it starts, on the environment that
// `runner` (the script that starts it) sets up: all of it set (else the
// walk is skipped), the X server, the companion beside the program, a tray
// host, and an empty work folder. Fills `env`; returns false once a skip
// or a failure is recorded, and initTestCase returns at once.
bool ReadyToWalk(const QString& runner, Environment* env);

// Returns `ok`; when it is false, first records `error` as a failure of
// the running test at the caller's line: for a step that returns an error
// text, in a caller that returns at once on false.
bool Checked(bool ok, const QString& error,
             std::source_location where = std::source_location::current());

// "07-shown-us-city.png" for the 7th shot, named "shown - US city".
QString ScreenshotFileName(const QString& name);

// The whole X screen, as xwd sees it, saved in `dir` under
// ScreenshotFileName(name), with `note` written on a strip below it (the
// screen has no window manager, so captions show nowhere else). Paints
// pending updates first. Returns false when xwd or convert failed.
bool SaveScreenshot(const QString& dir, const QString& name,
                    const QString& note = {});

// Answers each message box the program shows: notes its text and the time
// since Arm(), saves one screenshot of the first box when asked to, then
// presses OK. Runs inside the box's own modal loop.
class MessageBoxAnswerer : public QObject {
  Q_OBJECT

 public:
  struct Seen {
    QString text;
    qint64 after_ms;
  };

  explicit MessageBoxAnswerer(QObject* parent = nullptr);

  // Forgets what was seen and starts the clock. `shot` names the
  // screenshot of the first box (none when empty); `note` gives the start
  // of its strip at the moment it is taken.
  void Arm(const QString& artifacts = {}, const QString& shot = {},
           std::function<QString()> note = {});
  const QList<Seen>& seen() const { return seen_; }
  QStringList Texts() const;

 private:
  void Poll();

  QTimer timer_;
  QElapsedTimer clock_;
  QList<Seen> seen_;
  QPointer<QWidget> pending_;  // seen on the last poll, answered on this
  QString artifacts_;
  QString shot_;
  std::function<QString()> note_;
  bool busy_ = false;
};

// Opens `menu_name` in the window's menu bar with the mouse and clicks
// `item`. Returns after the item's handler has run (a refresh included).
bool ClickMenuItem(QMainWindow* window, const QString& menu_name, QAction* item,
                   QString* error);
// The action named `item_name` in the menu `menu_name`.
QAction* MenuItem(QMainWindow* window, const QString& menu_name,
                  const QString& item_name);

// Opens the list's drop-down and clicks the entry whose text is `text`
// exactly, as a user picks it.
bool PickFromList(QComboBox* combo, const QString& text, QString* error);

// The visible top-level window named `name`, or null.
QWidget* VisibleWindow(const QString& name);

// Options > Choose Location... with the mouse: picks `country`, `state`
// and `city` from the lists, or types `zip` when it is not empty, calls
// `before_okay` (a screenshot, say), clicks Okay, and returns once the
// dialog is gone (the refresh has run).
bool ChooseLocation(QMainWindow* window, const QString& country,
                    const QString& state, const QString& city,
                    const QString& zip, const std::function<void()>& before_okay,
                    QString* error);

// Forecast > TEXT version with the mouse: types `county` over what the
// county box holds (leaves the box as it is when there is none), clicks
// Continue, waits up to `wait_ms` for the prompt to go (the download and
// its messages run inside the click), and returns the forecast window
// (null when it is not shown).
QWidget* FetchTextForecast(QMainWindow* window,
                           const std::optional<QString>& county, int wait_ms,
                           QString* error);

// Clicks `item` of `menu_name` and returns the window `window_name` once
// it is shown (its load, wait and messages have run), or null.
QWidget* ShowFromMenu(QMainWindow* window, const QString& menu_name,
                      const QString& item, const QString& window_name,
                      QString* error);

// The main window's value labels, in the order it lists them.
const QStringList& ValueLabels();
// The text of the label `name`, "<no name>" when there is none.
QString LabelShown(const QWidget* window, const QString& name);
// The captions of the Get Stats items shown.
QStringList PresetCaptions(const shell::Form1* window);
// Get Stats > the item captioned `caption`, with the mouse.
bool RecallPreset(shell::Form1* window, const QString& caption, QString* error);

// Starts `app` and waits until its main window is on the screen; false
// (with the failure recorded at the caller's line) when it is not.
bool StartShown(shell::App& app,
                std::source_location where = std::source_location::current());

// The tray tip and the picture (ShownPicture) the program shows now.
QString TrayTip(const shell::App& app);
std::string TrayPicture(const shell::App& app);
// The tray tip as a person sees it: the pointer rests on the icon docked
// in the tray and the tip that comes up is read, character for character.
// Empty when no icon is docked or no tip came up. The tip stays up (for a
// screenshot) until the next pointer move or HideTrayTip().
QString HoveredTrayTip();
void HideTrayTip();
// The main window's caption and the tray tip as the tray shows it, for a
// screenshot's strip.
QString CaptionAndTip(const shell::App& app);

// The files in `dir`, hidden ones too.
QStringList FilesIn(const QString& dir);

// The request lines the fixture server logged ("GET /US/IL/Chicago.html"),
// from the last Mark() on.
class RequestLog {
 public:
  explicit RequestLog(QString path) : path_(std::move(path)) {}
  void Mark();
  QStringList SinceMark() const;

 private:
  QStringList All() const;
  QString path_;
  int marked_ = 0;
};

// Which picture the tray icon record shows: the key of a condition picture
// ("pcloudy", "network", ...), "program" for `program_icon`, or "" when the
// pixels match none of them.
std::string ShownPicture(const platform::TrayIconData& record,
                         platform::IconHandle program_icon);

// "http://127.0.0.1:PORT" of a port that was free a moment ago and that
// nobody listens on.
QString UnusedLoopbackUrl();

}  // namespace zephlow::e2e
