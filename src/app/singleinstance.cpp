#include "app/singleinstance.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int waitMs = 2000;
} // namespace

QString SingleInstance::serverNameFor(const QString &title)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(::getuid());
    return title + u'-' + user;
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_name(std::move(serverName))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::takeRequest);
}

bool SingleInstance::claim()
{
    if (askRunningCopy())
        return false;
    // Nobody answered: whatever socket file is there was left by a crash.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name))
        qWarning("Single instance guard unavailable: %s", qPrintable(m_server.errorString()));
    return true;
}

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(showRequest);
    socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMs);
    return true;
}

void SingleInstance::takeRequest()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == showRequest)
                Q_EMIT showRequested();
            socket->disconnectFromServer();
        });
    }
}
