/*
 * Decides which process runs by trying the socket name as a client before listening on it as a
 * server. Claim gives way if something answers; otherwise it listens, and OnNewConnection later
 * turns each "raise" request into a call of on_bring_forward_. Both sides must build the same
 * name, so it depends only on the user id and the display.
 */
#include "shell/single_instance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace zephlow::shell {
namespace {

constexpr char kBringForward[] = "raise\n";
// Bounds the connect and the write separately, so a later start can spend up to about one second
// here.
constexpr int kConnectMilliseconds = 500;

}  // namespace

QString InstanceName(unsigned user_id, const QString& display) {
  QString name = QStringLiteral("zephlow-") + QString::number(user_id);
  if (display.isEmpty()) return name;
  // The socket's name must stay a plain file name.
  QString plain = display;
  // For user 1000 on "wayland-0" the hyphen is replaced too, giving "zephlow-1000-wayland_0".
  for (QChar& c : plain) {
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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AskRunningToComeForward() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectMilliseconds)) return false;
  socket.write(kBringForward);
  socket.waitForBytesWritten(kConnectMilliseconds);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Claim() {
  // A repeated call must stop here, or it would connect to its own server and report another
  // process.
  if (server_ != nullptr) return true;
  if (AskRunningToComeForward()) return false;
  server_ = new QLocalServer(this);
  // Only this user may ask us anything.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this,
          &SingleInstance::OnNewConnection);
  if (!server_->listen(name_)) {
    // Nobody answered, so the socket is left over from a run that ended
    // without cleaning up.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
  }
  return true;
}

void SingleInstance::OnNewConnection() {
  // One signal may cover several waiting connections, so the loop drains them all.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket,
            &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      const QByteArray request = socket->readAll();
      // The callback is empty until SetOnBringForward is called, and calling an empty
      // std::function throws.
      if (request.startsWith("raise") && on_bring_forward_) {
        on_bring_forward_();
      }
    });
  }
}

}  // namespace zephlow::shell
