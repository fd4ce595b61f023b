#include "app/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int waitMs = 2000;
// The running copy may have taken the lock a moment ago and not listen yet.
constexpr int answerWaitMs = 5000;
constexpr int retryMs = 50;

// A folder that only the user may enter: nobody else can put a socket or a
// lock there and be taken for the running copy, or keep it from starting.
bool isPrivateFolder(const QString &path)
{
    struct stat status
    {
    };
    return !path.isEmpty() && QDir::isAbsolutePath(path) && ::lstat(QFile::encodeName(path).constData(), &status) == 0
        && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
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

QString SingleInstance::privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // Qt would fall back to the shared temporary folder, where any user may
    // create files.
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                            .filePath(QStringLiteral("nimbora"));
    if (!QFileInfo::exists(own))
        QDir().mkpath(own);
    ::chmod(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

QString SingleInstance::socketPath(const QString &serverName)
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(serverName);
}

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_name(socketPath(serverName))
    , m_lock(m_name + QStringLiteral(".lock"))
{
    // Only a lock whose process is gone is stale; the running copy keeps its
    // lock however long it runs.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::takeRequest);
}

bool SingleInstance::claim()
{
    // Without a folder of its own the guard cannot be trusted; the program
    // runs unguarded rather than not at all.
    if (m_name.isEmpty()) {
        qWarning("Single instance guard unavailable: no private folder for its socket");
        return true;
    }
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
