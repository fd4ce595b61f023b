/*
 * Runs delete statements with one parameter on a given connection, returning the error text on
 * failure and an empty string on success.
 */
#include "rules/rulestatements.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The statement must hold exactly one placeholder, which takes id.
QString deleteRows(const QSqlDatabase &connection, const QString &statement, qlonglong id)
{
    QSqlQuery query(connection);
    query.prepare(statement);
    query.addBindValue(id);
    return query.exec() ? QString() : query.lastError().text();
}

} // namespace

QString deletePlansOf(const QSqlDatabase &connection, qlonglong grupId)
{
    return deleteRows(connection, QStringLiteral("delete from plan where grup_id = ?"), grupId);
}

QString deleteRulesOf(const QSqlDatabase &connection, qlonglong gunId)
{
    return deleteRows(connection, QStringLiteral("delete from gun_detay where gun_id = ?"), gunId);
}
