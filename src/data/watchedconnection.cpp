#include "data/watchedconnection.h"

#include <QSqlError>

void WatchedConnection::markLost(const QString &reason)
{
    if (m_lost)
        return;
    m_lost = true;
    Q_EMIT connectionLost(reason);
}

QString WatchedConnection::reconnect()
{
    QSqlDatabase connection = baglanti();
    // The old session is gone on the server's side; closing only frees ours.
    // A node that died is tried last.
    if (const QSqlError failure = m_login.open(connection, ConnectionSettings::Begin::AfterCurrent);
        failure.isValid())
        return failure.text();
    const QString failure = reopenDependants();
    if (!failure.isEmpty())
        return failure;
    m_lost = false;
    Q_EMIT reconnected();
    return {};
}
