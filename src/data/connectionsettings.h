#pragma once

#include "data/settings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class IniFile;

// Where a MySQL/MariaDB database is and how to log in, as one section of
// the settings file keeps it (server, user, database, password, port, and
// the TLS files). The server may name several hosts, separated by commas,
// each optionally with its own port ("db1,db2:3307"): the nodes of a
// cluster, any of which serves.
struct ConnectionSettings
{
    struct Host
    {
        QString name;
        int port = 0;
        bool operator==(const Host &) const = default;
    };

    QString server;
    QString user;
    QString database;
    QString password;
    int port = 0;
    // Paths, empty when not set: the authority that signs the server's
    // certificate, and this program's own certificate and key.
    QString sslCa;
    QString sslCert;
    QString sslKey;

    // How long a query may wait on the server before the connection counts
    // as lost: the card road's reads answer a person at a door, while a
    // window's or a job's month-end queries may rightly run for minutes.
    // The doors decide without the server once it has been silent this long.
    static constexpr int doorQueryTimeoutSeconds = 1;
    static constexpr int jobQueryTimeoutSeconds = 600;

    // A port that is not a number from 1 to 65535 reads as the default port.
    static ConnectionSettings read(const IniFile &ini, const Settings::Connection &keys);
    // The card road's login: the [kapi] user and password where a user is
    // set, the [login] account otherwise; [login]'s server and database
    // either way. A password is never taken from one account for another.
    static ConnectionSettings readDoor(const IniFile &ini);

    // How long a query may wait on the server: briefly on the card road,
    // long for windows and jobs, without limit only for setting up the
    // tables, since building an index over years of visits may take long.
    // A watch asks briefly and gives up on a silent greeting as fast.
    enum class QueryWait { Door, Watch, Job, Unbounded };

    // The hosts the server names, in order; the port where a host gives
    // none.
    QList<Host> hosts() const;

    // Whether connections are encrypted and the server's certificate
    // verified: any of the TLS files is set. The certificate must then be
    // signed by sslCa (without it, by an authority the system trusts) and
    // name the host connected to, as the server setting writes it.
    bool usesTls() const;

    // Sets the first host, login and options on a QMYSQL connection; does
    // not open it.
    void applyTo(QSqlDatabase &connection, QueryWait wait = QueryWait::Job) const;

    // Opens the connection on the first host that answers, beginning with
    // the first one named, or, for a connection found lost, with the host
    // after the one it used, so that a dead node is tried last. A host whose
    // connection is not encrypted and verified as usesTls asks counts as
    // one that does not answer. Returns no error (QSqlError::isValid false)
    // once open; else the failure of the last host tried, one that TLS
    // refused led by the reason in Turkish and the host.
    // The session's sql_mode never holds ANSI_QUOTES, and the session tells
    // the change history the program's user, PC and name.
    enum class Begin { First, AfterCurrent };
    QSqlError open(QSqlDatabase &connection, Begin begin = Begin::First) const;
};

// A connection name no other connection of this process has, starting
// with prefix.
QString newConnectionName(const QString &prefix);
