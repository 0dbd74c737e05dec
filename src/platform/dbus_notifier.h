// DesktopNotifier over org.freedesktop.Notifications (QtDBus): Notify with
// app_name "Zephlow", the program's icon (its theme name and the picture
// itself), the urgency hint and one default action, "Show"; CloseNotification;
// ActionInvoked of our own notifications reaches the SetOnShow callback.
// Every call is bounded, and without a session bus or a server nothing is
// shown and nothing fails.
#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include "platform/desktop_notifier.h"

namespace zephlow::platform {

class DBusNotifier : public QObject, public DesktopNotifier {
  Q_OBJECT

 public:
  static constexpr int kCallTimeoutMs = 3000;

  // `icon` is sent as the notification's picture (48 px); `icon_name` is
  // its name in the icon theme.
  DBusNotifier(QDBusConnection connection, QImage icon, QString icon_name);
  // Over the session bus.
  DBusNotifier(QImage icon, QString icon_name);

  std::optional<std::uint32_t> Notify(
      const DesktopNotification& notification) override;
  void Close(std::uint32_t id) override;
  void SetOnShow(std::function<void(std::uint32_t id)> on_show) override;

 private slots:
  void OnActionInvoked(uint id, const QString& action);

 private:
  bool Connected();
  bool BodyMarkup();

  QDBusConnection connection_;
  QImage icon_;
  QString icon_name_;
  bool signal_connected_ = false;
  // Asked once a server answered: whether it reads the body as markup.
  std::optional<bool> body_markup_;
  QSet<uint> ours_;
  std::function<void(std::uint32_t)> on_show_;
};

}  // namespace zephlow::platform
