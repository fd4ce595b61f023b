#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class RunningErrors;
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

    ConnectionKeeper(WatchedConnection &connection, RunningErrors *errors, QObject *parent = nullptr);

private:
    void ping();
    void lost(const QString &reason);
    void retry();

    WatchedConnection &m_connection;
    RunningErrors *m_errors;
    QTimer m_ping;
    QTimer m_retry;
};
