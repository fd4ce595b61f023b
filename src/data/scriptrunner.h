#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Runs the ";"-separated statements of a script one after another on one
// connection; stops at the first statement that fails.
class ScriptRunner
{
public:
    explicit ScriptRunner(QSqlDatabase connection);

    bool execute(const QString &script);
    QSqlError lastError() const { return m_error; }

private:
    QSqlDatabase m_connection;
    QSqlError m_error;
};
