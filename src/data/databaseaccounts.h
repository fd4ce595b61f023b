#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The accounts the system's programs log in with, each with the rights its
// work needs on one database and nothing more. The door account serves the
// card road, the live list, Günlük Durum and the terminal window: it reads
// no wages and writes no rules, persons or results. The office account
// serves every window: it reads and writes the system's tables, and may
// neither grant rights nor change a table. The office account reads the
// change history; neither account may write it.
class DatabaseAccounts
{
public:
    struct Account
    {
        QString user;
        QString password;
    };

    // Creates the accounts on each host pattern (e.g. "%", "localhost"), or
    // sets the password of those that exist, takes away every right they
    // hold on the connection's database and grants theirs anew. An account
    // with an empty user is left alone. Returns the failure, empty when
    // done.
    static QString apply(const QSqlDatabase &connection, const Account &door, const Account &office,
                         const QStringList &hosts);
};
