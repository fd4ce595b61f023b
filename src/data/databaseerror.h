#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>

class QSqlQuery;

// The error says the connection to the server is gone (server stopped,
// network down), not that the statement was refused.
bool isConnectionLoss(const QSqlError &error);

// A failed statement or post. It ends the handler that ran it; whatever was
// stored before stays stored, and the handler's caller shows the text.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &text);
    explicit DatabaseError(const QSqlError &error);

    QString text() const { return m_text; }
    bool connectionLost() const { return m_connectionLost; }
    // A deadlock, a lock waited for too long, or a cluster node's refusal of
    // a commit that clashed with another node's: the same work may succeed
    // when done again.
    bool worthRetrying() const { return m_worthRetrying; }

private:
    QString m_text;
    bool m_connectionLost = false;
    bool m_worthRetrying = false;
};

// Runs sql on query, throwing DatabaseError when it fails.
void execOrThrow(QSqlQuery &query, const QString &sql);
// Moves a query that ran several statements to the next one's rows.
void nextResultOrThrow(QSqlQuery &query);

// Reads away the results of a several-statement query that were not needed,
// however its reader ends: the connection takes no other command before.
class UnreadResults
{
public:
    explicit UnreadResults(QSqlQuery &query)
        : m_query(query)
    {
    }
    ~UnreadResults();
    UnreadResults(const UnreadResults &) = delete;
    UnreadResults &operator=(const UnreadResults &) = delete;

private:
    QSqlQuery &m_query;
};
