/*
 * Runs the statements that splitSqlScript gives, in order, through one query, keeping the error of
 * the first that fails.
 */
#include "data/scriptrunner.h"

#include "data/sqlscript.h"

#include <QSqlQuery>

ScriptRunner::ScriptRunner(QSqlDatabase connection)
    : m_connection(std::move(connection))
{
}

bool ScriptRunner::execute(const QString &script)
{
    // Cleared so that a run that succeeds leaves no old error behind.
    m_error = QSqlError();
    QSqlQuery query(m_connection);
    for (const QString &statement : splitSqlScript(script)) {
        if (!query.exec(statement)) {
            m_error = query.lastError();
            return false;
        }
    }
    return true;
}
