#include "data/databaseerror.h"

#include <QSqlQuery>

DatabaseError::DatabaseError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

DatabaseError::DatabaseError(const QSqlError &error)
    : DatabaseError(error.text())
{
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
