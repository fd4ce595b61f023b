#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

// Keeps one copy of the program per user. The copy that holds a lock file in
// a private folder of the user is the running one and listens on a local
// socket beside it, named after the program; a later copy asks it to show
// its main window and then ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // title plus the user's name, so that two users on one machine each run
    // their own copy, and the terminal line past the first, so that each
    // line has its own.
    static QString serverNameFor(const QString &title, int line = 1);

    // The lock and the socket go into privateFolder(); without one the
    // program runs unguarded.
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);

    // XDG_RUNTIME_DIR when it is the user's own and closed to others (mode
    // 0700), else nimbora in the user's cache folder, made so; empty when
    // neither can be had. Never a folder others may write to.
    static QString privateFolder();
    // Where the socket of serverName is: in privateFolder(); empty without
    // one.
    static QString socketPath(const QString &serverName);

    // True for the copy that got the lock, which now listens and keeps the
    // lock as long as this object lives. False once the running copy has
    // been asked to show itself. A lock or socket left behind by a copy that
    // crashed is taken over.
    bool claim();

Q_SIGNALS:
    // A later copy was started.
    void showRequested();

private:
    bool askRunningCopy();
    void listen();
    void takeRequest();

    // The socket's full path, empty without a private folder.
    QString m_name;
    QLockFile m_lock;
    // Closed before the lock goes, so that no later copy finds the lock free
    // and this socket still there.
    QLocalServer m_server;
};
