#include "data/connectionkeeper.h"

#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/watchedconnection.h"

#include <QSqlQuery>

ConnectionKeeper::ConnectionKeeper(WatchedConnection &connection, RunningErrors *errors, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_errors(errors)
{
    m_ping.setInterval(pingInterval);
    connect(&m_ping, &QTimer::timeout, this, &ConnectionKeeper::ping);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ConnectionKeeper::retry);
    connect(&m_connection, &WatchedConnection::connectionLost, this, &ConnectionKeeper::lost);
    m_ping.start();
}

void ConnectionKeeper::ping()
{
    if (!m_connection.isConnected())
        return;
    QSqlQuery query(m_connection.baglanti());
    if (!query.exec(QStringLiteral("do 1")) && isConnectionLoss(query.lastError()))
        m_connection.markLost(query.lastError().text());
}

void ConnectionKeeper::lost(const QString &reason)
{
    if (m_errors)
        m_errors->report(
            QStringLiteral("Veritabanı bağlantısı koptu; yeniden bağlanılmaya çalışılıyor. %1").arg(reason));
    m_ping.stop();
    m_retry.setInterval(firstRetry);
    m_retry.start();
}

void ConnectionKeeper::retry()
{
    if (m_connection.reconnect().isEmpty()) {
        if (m_errors)
            m_errors->notice(QStringLiteral("Veritabanı bağlantısı yeniden kuruldu."));
        m_ping.start();
        return;
    }
    m_retry.setInterval(std::min(2 * m_retry.intervalAsDuration(), longestRetry));
    m_retry.start();
}
