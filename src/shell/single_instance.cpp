/*
 * Decides whether this process is the first for its user and display, and passes a later start's
 * request on to the first. Claim either sends the message and gives up, or keeps the socket and
 * watches it through a notifier, whose signal leads to OnReadable and the callback. Delivery
 * therefore needs a running Qt event loop.
 */
#include "shell/single_instance.h"

#include <unistd.h>

#include <QSocketNotifier>

#include "platform/instance_socket.h"

namespace zephlow::shell {
namespace {

constexpr char kBringForward[] = "raise\n";

}  // namespace

QString InstanceName(unsigned user_id, const QString& display) {
  QString name = QStringLiteral("zephlow-") + QString::number(user_id);
  if (display.isEmpty()) return name;
  // The socket's name must stay a plain file name.
  QString plain = display;
  for (QChar& c : plain) {
    // A slash would also make Claim take the name for a path; ":0" becomes "_0".
    if (!c.isLetterOrNumber() && c != QLatin1Char('.')) c = QLatin1Char('_');
  }
  return name + QLatin1Char('-') + plain;
}

QString InstanceNameForUser() {
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return InstanceName(::getuid(), display);
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

// As a child object the notifier would otherwise be deleted by ~QObject, which runs after socket_
// has been destroyed.
SingleInstance::~SingleInstance() {
  // The notifier goes before the socket it watches is closed.
  delete notifier_;
}

bool SingleInstance::Claim() {
  // A repeated call keeps the socket already held.
  if (socket_ != nullptr) return true;
  const std::string path =
      name_.contains(QLatin1Char('/'))
          ? name_.toStdString()
          : platform::InstanceSocketDir() + '/' + name_.toStdString();
  auto socket = std::make_unique<platform::InstanceSocket>(path);
  if (socket->ClaimOrSend(kBringForward) ==
      platform::InstanceSocket::Claim::kOtherRunning) {
    return false;
  }
  socket_ = std::move(socket);
  if (socket_->Descriptor() >= 0) {
    notifier_ =
        new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this,
            &SingleInstance::OnReadable);
  }
  return true;
}

void SingleInstance::OnReadable() {
  for (const std::string& message : socket_->Receive()) {
    // Only the start of the message is compared, so the trailing newline does not matter.
    if (message.rfind("raise", 0) == 0 && on_bring_forward_) {
      on_bring_forward_();
    }
  }
}

}  // namespace zephlow::shell
