#pragma once

#include "data/databaseaccounts.h"
#include "testdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The door and office accounts of a test database, named after it so that
// tests running side by side never share one, and dropped again at the end.
// Made for both hosts a connection to 127.0.0.1 may be taken from.
struct TestAccounts
{
    explicit TestAccounts(const TestDatabase &db)
        : door{QStringLiteral("k_") + db.name(), QStringLiteral("kapi-parola'1")}
        , office{QStringLiteral("o_") + db.name(), QStringLiteral("ofis-parola\"2")}
        , m_connectionName(QStringLiteral("accounts-") + db.name())
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
        db.settings().applyTo(connection);
        if (!connection.open())
            qFatal("Cannot open the test database: %s", qPrintable(connection.lastError().text()));
        const QString failure = DatabaseAccounts::apply(connection, door, office, hosts());
        if (!failure.isEmpty())
            qFatal("Cannot make the accounts: %s", qPrintable(failure));
    }
    ~TestAccounts()
    {
        {
            QSqlQuery drop(QSqlDatabase::database(m_connectionName, false));
            for (const QString &host : hosts()) {
                for (const QString &user : {door.user, office.user})
                    drop.exec(QStringLiteral("drop user if exists '%1'@'%2'").arg(user, host));
            }
        }
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    TestAccounts(const TestAccounts &) = delete;
    TestAccounts &operator=(const TestAccounts &) = delete;

    static QStringList hosts() { return {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}; }

    // The test database's login with account's user and password.
    static ConnectionSettings login(const TestDatabase &db, const DatabaseAccounts::Account &account)
    {
        ConnectionSettings settings = db.settings();
        settings.user = account.user;
        settings.password = account.password;
        return settings;
    }

    DatabaseAccounts::Account door;
    DatabaseAccounts::Account office;

private:
    QString m_connectionName;
};
