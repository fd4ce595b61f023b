/*
 * Keeps one WatchedConnection alive with two timers: m_ping probes an idle connection, m_retry
 * reopens a lost one at growing gaps. Loss arrives through connectionLost; lost stops the probe
 * and starts retrying, and a successful reconnect restarts the probe. With a ServerWatch, probing
 * is left to the watch, and retries wait until it reports an answer.
 */
#include "data/connectionkeeper.h"

#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/serverwatch.h"
#include "data/watchedconnection.h"

#include <QSqlQuery>

ConnectionKeeper::ConnectionKeeper(WatchedConnection &connection, RunningErrors *errors, ServerWatch *watch,
                                   QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_errors(errors)
    , m_watch(watch)
{
    m_ping.setInterval(pingInterval);
    connect(&m_ping, &QTimer::timeout, this, &ConnectionKeeper::ping);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ConnectionKeeper::retry);
    connect(&m_connection, &WatchedConnection::connectionLost, this, &ConnectionKeeper::lost);
    if (m_watch)
        connect(m_watch, &ServerWatch::answeringChanged, this, &ConnectionKeeper::takeAnswer);
    m_ping.start();
}

void ConnectionKeeper::takeAnswer(bool answering, const QString &reason)
{
    if (!answering) {
        m_connection.markLost(QStringLiteral("Sunucu yanıt vermiyor. %1").arg(reason));
        return;
    }
    // A server answering again while the connection is lost is tried at once instead of at the
    // next retry.
    if (!m_connection.isConnected())
        retry();
}

void ConnectionKeeper::ping()
{
    // The watch asks on a connection of its own.
    if (m_watch || !m_connection.isConnected())
        return;
    QSqlQuery query(m_connection.baglanti());
    // Only a failure that means a lost connection marks it lost; any other error of the probe is
    // ignored.
    if (!query.exec(QStringLiteral("do 1")) && isConnectionLoss(query.lastError()))
        m_connection.markLost(query.lastError().text());
}

void ConnectionKeeper::lost(const QString &reason)
{
    if (m_errors)
        m_errors->report(
            QStringLiteral("Veritabanı bağlantısı koptu; yeniden bağlanılmaya çalışılıyor. %1").arg(reason));
    m_ping.stop();
    m_lostAt = std::chrono::steady_clock::now();
    m_retry.setInterval(firstRetry);
    m_retry.start();
}

void ConnectionKeeper::retry()
{
    if (m_connection.isConnected())
        return;
    // Only a server heard since the loss is tried: connecting to a silent
    // one would hold this thread up.
    if (m_watch && (!m_watch->isAnswering() || m_watch->lastAnswer() <= m_lostAt)) {
        // Restarted at the same interval, so waiting on a silent server does not lengthen the gap.
        m_retry.start();
        return;
    }
    if (m_connection.reconnect().isEmpty()) {
        if (m_errors)
            m_errors->notice(QStringLiteral("Veritabanı bağlantısı yeniden kuruldu."));
        m_ping.start();
        return;
    }
    // Each failed reconnect doubles the gap up to longestRetry: 250, 500, 1000, 2000, 2000 ms.
    m_retry.setInterval(std::min(2 * m_retry.intervalAsDuration(), longestRetry));
    m_retry.start();
}
