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
    settings.port = Settings::wholeNumber(keys.port, ini.read(keys.port));
    return settings;
}

QList<ConnectionSettings::Host> ConnectionSettings::hosts() const
{
    QList<Host> named;
    for (const QString &entry : server.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        bool numeric = false;
        const int ownPort = trimmed.section(u':', 1).toInt(&numeric);
        if (trimmed.contains(u':') && numeric && ownPort > 0 && ownPort < 65536)
            named << Host{trimmed.section(u':', 0, 0), ownPort};
        else if (!trimmed.isEmpty())
            named << Host{trimmed, port};
    }
    // An empty setting still names the default, as one host always did.
    if (named.isEmpty())
        named << Host{server.trimmed(), port};
    return named;
}

bool ConnectionSettings::open(QSqlDatabase &connection, Begin begin) const
{
    const QList<Host> named = hosts();
    qsizetype first = 0;
    if (begin == Begin::AfterCurrent) {
        const qsizetype current = named.indexOf(Host{connection.hostName(), connection.port()});
        first = current < 0 ? 0 : current + 1;
    }
    for (qsizetype i = 0; i < named.size(); ++i) {
        const Host &host = named.at((first + i) % named.size());
        connection.close();
        connection.setHostName(host.name);
        connection.setPort(host.port);
        if (connection.open())
            return true;
    }
    return false;
}

void ConnectionSettings::applyTo(QSqlDatabase &connection, QueryWait wait) const
{
    const Host firstHost = hosts().constFirst();
    connection.setHostName(firstHost.name);
    connection.setUserName(user);
    connection.setDatabaseName(database);
    connection.setPassword(password);
    connection.setPort(firstHost.port);
    // An unreachable server must not freeze the application for minutes, nor
    // a server that stalls or a network that drops without a word for ever:
    // without read and write limits a query waits on the socket until TCP
    // gives up, a quarter of an hour later, or for ever when the server's
    // host still answers.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(wait == QueryWait::Watch ? 1 : 5);
    if (wait != QueryWait::Unbounded)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                       .arg(wait == QueryWait::Job ? jobQueryTimeoutSeconds : doorQueryTimeoutSeconds);
    connection.setConnectOptions(options);
}

QString newConnectionName(const QString &prefix)
{
    // Each thread opens connections of its own.
    static std::atomic<int> number = 0;
    return prefix + u'-' + QString::number(++number);
}
