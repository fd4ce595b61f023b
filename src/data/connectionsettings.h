#pragma once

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
    int port = 3306;

    static ConnectionSettings read(const IniFile &ini, const QString &section, const QString &defaultDatabase);

    // Sets host, login and options on a QMYSQL connection; does not open it.
    void applyTo(QSqlDatabase &connection) const;
};
