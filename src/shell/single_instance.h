// One Zephlow per user and display: the first start holds a lock and
// listens on a socket named for the user in $XDG_RUNTIME_DIR
// (platform/instance_socket.h); a later start finds the lock taken, asks the
// first to come forward, and exits.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace zephlow::platform {
class InstanceSocket;
}

namespace zephlow::shell {

// "zephlow-" followed by the user's numeric id and, when there is one, the
// display the program shows on ("zephlow-1000-_0" on ":0"): a program on
// another display could not be brought forward on this one anyway.
QString InstanceNameForUser();
// The same from its parts; `display` is $WAYLAND_DISPLAY or $DISPLAY.
QString InstanceName(unsigned user_id, const QString& display);

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `name` is a file name in platform::InstanceSocketDir(), or a path.
  explicit SingleInstance(QString name = InstanceNameForUser(),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the one Zephlow of the user; false when
  // another one runs (and was asked to come forward).
  bool Claim();

  // Called in the first process whenever a later start asks it to come
  // forward.
  void SetOnBringForward(std::function<void()> callback) {
    on_bring_forward_ = std::move(callback);
  }

 private:
  void OnReadable();

  QString name_;
  std::unique_ptr<platform::InstanceSocket> socket_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> on_bring_forward_;
};

}  // namespace zephlow::shell
