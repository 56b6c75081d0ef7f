#include "app/instance_link.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/app.h"

std::string instanceServerName()
{
    const QByteArray key = QByteArray::fromStdString(dataFolder().pathString());
    return "tibbet-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24).toStdString();
}

bool handOverToRunningInstance(const std::vector<std::string>& documents)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(instanceServerName()));
    if (!socket.waitForConnected(500))
        return false;
    // Paths end with NUL, which no path holds; a lone NUL asks only for the window.
    QByteArray message;
    for (const std::string& d : documents)
        message += QByteArray::fromStdString(d) + '\0';
    if (message.isEmpty())
        message = QByteArray(1, '\0');
    socket.write(message);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

InstanceServer::InstanceServer(Receiver receiver) : server_(std::make_unique<QLocalServer>()), receiver_(std::move(receiver))
{
    const QString name = QString::fromStdString(instanceServerName());
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] { *buffer += socket->readAll(); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                socket->deleteLater();
                std::vector<std::string> paths;
                for (const QByteArray& part : buffer->split('\0')) {
                    if (!part.isEmpty())
                        paths.push_back(part.toStdString());
                }
                receiver_(paths);
            });
        }
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listening() const { return server_->isListening(); }
