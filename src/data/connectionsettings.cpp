#include "data/connectionsettings.h"

#include "data/inifile.h"

#include <atomic>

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

void ConnectionSettings::applyTo(QSqlDatabase &connection, QueryWait wait) const
{
    connection.setHostName(server);
    connection.setUserName(user);
    connection.setDatabaseName(database);
    connection.setPassword(password);
    connection.setPort(port);
    // An unreachable server must not freeze the application for minutes, nor
    // a server that stalls or a network that drops without a word for ever:
    // without read and write limits a query waits on the socket until TCP
    // gives up, a quarter of an hour later, or for ever when the server's
    // host still answers.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5");
    if (wait != QueryWait::Unbounded)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                       .arg(wait == QueryWait::Door ? doorQueryTimeoutSeconds : jobQueryTimeoutSeconds);
    connection.setConnectOptions(options);
}

QString newConnectionName(const QString &prefix)
{
    // Each thread opens connections of its own.
    static std::atomic<int> number = 0;
    return prefix + u'-' + QString::number(++number);
}
