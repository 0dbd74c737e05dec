// One Zephlow per user: the first start listens on a local socket named for
// the user; a later start finds it, asks it to come forward, and exits.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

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
  explicit SingleInstance(QString name = InstanceNameForUser(),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the one Zephlow of the user; false when
  // another one answered (and was asked to come forward).
  bool Claim();

  // Called in the first process whenever a later start asks it to come
  // forward.
  void SetOnBringForward(std::function<void()> callback) {
    on_bring_forward_ = std::move(callback);
  }

 private:
  bool AskRunningToComeForward();
  void OnNewConnection();

  QString name_;
  QLocalServer* server_ = nullptr;
  std::function<void()> on_bring_forward_;
};

}  // namespace zephlow::shell
