#include "data/connectionsettings.h"

#include "data/inifile.h"

ConnectionSettings ConnectionSettings::read(const IniFile &ini, const QString &section,
                                            const QString &defaultDatabase)
{
    ConnectionSettings settings;
    settings.server = ini.read(section, QStringLiteral("server"), QStringLiteral("localhost"));
    settings.user = ini.read(section, QStringLiteral("user"), QStringLiteral("root"));
    settings.database = ini.read(section, QStringLiteral("database"), defaultDatabase);
    settings.password = ini.read(section, QStringLiteral("password"), QStringLiteral("jqx"));
    bool ok = false;
    const int port = ini.read(section, QStringLiteral("port"), QStringLiteral("3306")).toInt(&ok);
    settings.port = ok && port > 0 && port < 65536 ? port : 3306;
    return settings;
}

void ConnectionSettings::applyTo(QSqlDatabase &connection) const
{
    connection.setHostName(server);
    connection.setUserName(user);
    connection.setDatabaseName(database);
    connection.setPassword(password);
    connection.setPort(port);
    // An unreachable server must not freeze the application for minutes.
    connection.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
}
