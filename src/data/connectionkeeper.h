#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class RunningErrors;
class ServerWatch;
class WatchedConnection;

// Keeps a connection alive while the system runs unattended: a cheap
// statement now and then notices a server that has gone while no card was
// read, and a lost connection is tried again, soon at first and then less
// often, until the server answers. Loss and return are told to the running
// errors, when there are any to tell.
class ConnectionKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds pingInterval{5000};
    static constexpr std::chrono::milliseconds firstRetry{250};
    // A returned server is used again at most this long after it answers.
    static constexpr std::chrono::milliseconds longestRetry{2000};

    // With a watch, the connection is neither asked nor tried again from
    // its own thread: the watch tells when the server stops answering, and
    // the connection is opened again only once it answers, so that the
    // connection's thread never waits for a server that is gone.
    ConnectionKeeper(WatchedConnection &connection, RunningErrors *errors, ServerWatch *watch = nullptr,
                     QObject *parent = nullptr);

private:
    void ping();
    void lost(const QString &reason);
    void retry();
    void takeAnswer(bool answering, const QString &reason);

    WatchedConnection &m_connection;
    RunningErrors *m_errors;
    ServerWatch *m_watch;
    std::chrono::steady_clock::time_point m_lostAt;
    QTimer m_ping;
    QTimer m_retry;
};
