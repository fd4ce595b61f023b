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
    // as lost.
    static constexpr int queryTimeoutSeconds = 15;

    // A port that is not a number from 1 to 65535 reads as the default port.
    static ConnectionSettings read(const IniFile &ini, const Settings::Connection &keys);

    // Whether a query may wait on the server without limit: only setting up
    // the tables does, since building an index over years of visits may
    // take minutes.
    enum class QueryWait { Bounded, Unbounded };

    // Sets host, login and options on a QMYSQL connection; does not open it.
    void applyTo(QSqlDatabase &connection, QueryWait wait = QueryWait::Bounded) const;
};

// A connection name no other connection of this process has, starting
// with prefix.
QString newConnectionName(const QString &prefix);
