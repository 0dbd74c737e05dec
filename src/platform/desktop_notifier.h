// Desktop notifications (the freedesktop.org notification service), as the
// parts that tell the user something unasked see them. The real one is
// DBusNotifier (dbus_notifier.h); tests hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zephlow::platform {

enum class NotificationUrgency : std::uint8_t {
  kLow = 0,
  kNormal = 1,
  kCritical = 2
};

struct DesktopNotification {
  std::string summary;  // one line
  std::string body;     // plain text; line breaks allowed
  NotificationUrgency urgency = NotificationUrgency::kNormal;
  // The earlier notification this one takes the place of; 0 for a new one.
  std::uint32_t replaces = 0;
};

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // The server's number for the notification it shows, or nothing when no
  // server showed it (none running, no session bus, no answer in time).
  virtual std::optional<std::uint32_t> Notify(
      const DesktopNotification& notification) = 0;
  // Takes a notification away; nothing happens when it is gone already.
  virtual void Close(std::uint32_t id) = 0;
  // Called with a notification's number when the user chooses its default
  // action ("Show").
  virtual void SetOnShow(std::function<void(std::uint32_t id)> on_show) = 0;
};

}  // namespace zephlow::platform
