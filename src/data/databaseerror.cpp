#include "data/databaseerror.h"

#include <QSqlQuery>
#include <QStringList>

bool isConnectionLoss(const QSqlError &error)
{
    // The client library's codes for a server it cannot reach or lost on the
    // way, and the server's own for a connection it is closing.
    static const QStringList codes = {
        QStringLiteral("2002"), // cannot connect through the socket
        QStringLiteral("2003"), // cannot connect to the host
        QStringLiteral("2006"), // server has gone away
        QStringLiteral("2013"), // lost connection during a query
        QStringLiteral("2055"), // lost connection, with the system error
        QStringLiteral("1053"), // server shutdown in progress
        QStringLiteral("1927"), // connection was killed
        QStringLiteral("4031"), // disconnected for inactivity
    };
    return codes.contains(error.nativeErrorCode());
}

DatabaseError::DatabaseError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

DatabaseError::DatabaseError(const QSqlError &error)
    : DatabaseError(error.text())
{
    m_connectionLost = isConnectionLoss(error);
    // 1213: deadlock, also Galera's certification failure; 1205: lock wait
    // timeout; 1969: a statement's own time limit, set on waiting for a lock.
    static const QStringList retried = {QStringLiteral("1213"), QStringLiteral("1205"), QStringLiteral("1969")};
    m_worthRetrying = retried.contains(error.nativeErrorCode());
}

UnreadResults::~UnreadResults()
{
    while (m_query.nextResult()) { }
}

void nextResultOrThrow(QSqlQuery &query)
{
    if (!query.nextResult())
        throw DatabaseError(query.lastError().isValid() ? query.lastError().text()
                                                        : QStringLiteral("Sorgunun beklenen sonucu gelmedi."));
}

void execOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw DatabaseError(query.lastError());
}
