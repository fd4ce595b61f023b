#include "data/connectionsettings.h"

#include "data/inifile.h"

ConnectionSettings ConnectionSettings::read(const IniFile &ini, const Settings::Connection &keys)
{
    ConnectionSettings settings;
    settings.server = ini.read(keys.server);
    settings.user = ini.read(keys.user);
    settings.database = ini.read(keys.database);
    settings.password = ini.read(keys.password);
    bool ok = false;
    const int port = ini.read(keys.port).toInt(&ok);
    settings.port = ok && port > 0 && port < 65536 ? port : keys.port.defaultValue.toInt();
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

QString newConnectionName(const QString &prefix)
{
    static int number = 0;
    return prefix + u'-' + QString::number(++number);
}
