#pragma once

#include "data/settings.h"

#include <QSqlDatabase>
#include <QString>

class IniFile;

// Where a MySQL/MariaDB database is and how to log in, as one section of
// the settings file keeps it (server, user, database, password, port).
struct ConnectionSettings
{
    QString server;
    QString user;
    QString database;
    QString password;
    int port = 0;

    // How long a query may wait on the server before the connection counts
    // as lost: the card road's reads answer a person at a door, while a
    // window's or a job's month-end queries may rightly run for minutes.
    static constexpr int doorQueryTimeoutSeconds = 5;
    static constexpr int jobQueryTimeoutSeconds = 600;

    // A port that is not a number from 1 to 65535 reads as the default port.
    static ConnectionSettings read(const IniFile &ini, const Settings::Connection &keys);

    // How long a query may wait on the server: briefly on the card road,
    // long for windows and jobs, without limit only for setting up the
    // tables, since building an index over years of visits may take long.
    enum class QueryWait { Door, Job, Unbounded };

    // Sets host, login and options on a QMYSQL connection; does not open it.
    void applyTo(QSqlDatabase &connection, QueryWait wait = QueryWait::Job) const;
};

// A connection name no other connection of this process has, starting
// with prefix.
QString newConnectionName(const QString &prefix);
