#include "app/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int waitMs = 2000;
// The running copy may have taken the lock a moment ago and not listen yet.
constexpr int answerWaitMs = 5000;
constexpr int retryMs = 50;

QString lockPathFor(const QString &serverName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(serverName + QStringLiteral(".lock"));
}
} // namespace

QString SingleInstance::serverNameFor(const QString &title, int line)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(::getuid());
    // Line 1 keeps the name it always had.
    return title + u'-' + user + (line > 1 ? QStringLiteral("-hat") + QString::number(line) : QString());
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_name(std::move(serverName))
    , m_lock(lockPathFor(m_name))
{
    // Only a lock whose process is gone is stale; the running copy keeps its
    // lock however long it runs.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::takeRequest);
}

bool SingleInstance::claim()
{
    const QDeadlineTimer deadline(answerWaitMs);
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            qWarning("Single instance lock unavailable: %s", qPrintable(m_lock.fileName()));
            if (askRunningCopy())
                return false;
            break;
        }
        if (askRunningCopy())
            return false;
        if (deadline.hasExpired()) {
            qWarning("The running copy holds %s but does not answer", qPrintable(m_lock.fileName()));
            return false;
        }
        QThread::msleep(retryMs);
    }
    listen();
    return true;
}

void SingleInstance::listen()
{
    // Whoever holds the lock owns the name: a socket file there was left by a crash.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name))
        qWarning("Single instance guard unavailable: %s", qPrintable(m_server.errorString()));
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
