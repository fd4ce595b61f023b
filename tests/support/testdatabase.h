#pragma once

#include "data/connectionsettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QTemporaryDir;

// A fresh database with the system's tables on the private test server,
// dropped again at the end of the test. exec() and scalar() work on a
// connection of their own, beside whatever the code under test opens.
class TestDatabase
{
public:
    explicit TestDatabase(const QStringList &scripts = {QStringLiteral("schema")});
    ~TestDatabase();

    // Root login on the private test server, for the given database.
    static ConnectionSettings server(const QString &database = {});

    ConnectionSettings settings() const { return m_settings; }
    QString name() const { return m_settings.database; }

    void exec(const QString &sql) const;
    QVariant scalar(const QString &sql) const;
    // Opens the own connection anew, e.g. after the server was restarted.
    void reconnect() const;

    // Writes nimbora.ini in dir with a [login] section for this database and
    // the given extra lines; returns its path.
    QString writeIni(const QTemporaryDir &dir, const QString &extraLines = {}) const;

private:
    ConnectionSettings m_settings;
    QString m_connectionName;
};
