// The notification-area icon record and the call that adds, modifies and
// deletes it, over Qt's system tray icon.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QMenu;

namespace zephlow::platform {

// Stands for an icon resource; 0 is no icon. Handles come from IconRegistry.
using IconHandle = std::uint32_t;

// Mouse codes delivered to the record's window.
inline constexpr int kWmMouseMove = 512;
inline constexpr int kWmLButtonDown = 513;
inline constexpr int kWmLButtonDblClk = 515;
inline constexpr int kWmRButtonUp = 517;

inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
inline constexpr std::size_t kTipFieldLength = 64;

// The 88-byte icon record: its fields in the order they are filled.
struct TrayIconData {
  std::uint32_t cbSize = 88;
  std::uint32_t hWnd = 0;  // the window that receives the mouse codes
  std::uint32_t uID = 1;
  std::uint32_t uFlags = kNifMessage | kNifIcon | kNifTip;
  std::uint32_t uCallbackMessage = kWmMouseMove;
  IconHandle hIcon = 0;
  // The tip text, one NUL, then blanks to 64 characters.
  char szTip[kTipFieldLength] = {};
};

// Puts `text` into the tip field: at most 63 characters, a NUL, blanks after.
void SetTipText(TrayIconData& record, const std::string& text);
// The tip as the shell shows it: the field up to its NUL.
std::string TipText(const TrayIconData& record);

enum NotifyMessage { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };

// Beyond the record, while something needs the user's eye (an alert in
// effect): a small picture drawn over the icon's lower right corner, what
// it means for a screen reader, and a line shown below the record's tip.
// The default one takes all three away again.
struct TrayOverlay {
  IconHandle mark = 0;
  std::string description;
  std::string tip_line;
  bool empty() const { return mark == 0 && tip_line.empty(); }
};

class NotifyArea {
 public:
  virtual ~NotifyArea() = default;
  // Sends the whole record; the result is what the shell answered.
  virtual bool Shell_NotifyIconA(NotifyMessage message,
                                 const TrayIconData& record) = 0;
  // Whether a tray host is running (a desktop may have none).
  virtual bool Available() const = 0;
  // Called with the mouse code when the user acts on the icon; `window`
  // is the record's hWnd.
  virtual void SetCallback(std::function<void(int code)> callback) = 0;
  // The tray menu, for a tray host that shows the menu itself at the icon
  // (a StatusNotifierItem panel). An XEmbed tray never sees it: there the
  // mouse codes open the menu.
  virtual void SetMenu(QMenu* menu) { (void)menu; }
  // Whether a StatusNotifierItem host shows the icon. Its clicks arrive as
  // D-Bus calls that it waits on, so nothing may wait inside the callback.
  virtual bool StatusNotifierHost() const { return false; }
  // Puts `overlay` over every picture and tip the record sends, now and
  // after, until another overlay replaces it.
  virtual void SetOverlay(const TrayOverlay& overlay) { (void)overlay; }
};

}  // namespace zephlow::platform
