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

void execOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw DatabaseError(query.lastError());
}
