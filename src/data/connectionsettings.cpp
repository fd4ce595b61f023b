#include "data/connectionsettings.h"

#include "data/changehistory.h"
#include "data/inifile.h"
#include "data/mariadbtls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVersionNumber>

#include <atomic>

namespace {

// The statements write their literals in double quotes, which a server
// running with ANSI_QUOTES reads as names; the session drops that mode, and
// the combined modes that bring it back, and keeps the rest of the
// server's. A session that fails here has lost its server, and the
// statement after it meets the loss and tells it.
void withoutAnsiQuotes(const QSqlDatabase &connection)
{
    QString modes = QStringLiteral("concat(',', @@session.sql_mode, ',')");
    for (const char *mode : {"ANSI_QUOTES", "ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"})
        modes = QStringLiteral("replace(%1, ',%2,', ',')").arg(modes, QLatin1String(mode));
    QSqlQuery(connection).exec(QStringLiteral("set session sql_mode = trim(both ',' from %1)").arg(modes));
}

// The change history's triggers store who wrote beside the login, which
// many users of one PC, or one account on many PCs, may share: the
// operating system's user, the PC and the program, bound as values
// whatever they hold.
void tellWhoWrites(const QSqlDatabase &connection)
{
    // A service or a cron job may run without USER; the home folder is
    // then the user's.
    static const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QDir::home().dirName()));
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("set @%1 = ?, @%2 = ?, @%3 = ?")
                      .arg(QLatin1String(ChangeHistory::userVariable), QLatin1String(ChangeHistory::pcVariable),
                           QLatin1String(ChangeHistory::programVariable)));
    query.addBindValue(user);
    query.addBindValue(QSysInfo::machineHostName());
    query.addBindValue(QCoreApplication::applicationName());
    query.exec();
}

// A TLS file that the driver cannot be given or the library could not
// read, named with its key; empty when the file serves or is not set.
QString unusableTlsFile(const char *key, const QString &path)
{
    if (path.isEmpty())
        return {};
    // The driver splits its options at semicolons and makes every run of
    // white space one space.
    if (path.contains(u';') || path.simplified() != path)
        return QStringLiteral("TLS dosyasının yolu noktalı virgül ya da art arda boşluk içeremez (%1): %2")
            .arg(QLatin1String(key), path);
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("TLS dosyası okunamıyor (%1): %2").arg(QLatin1String(key), path);
    return {};
}

QSqlError connectionError(const QString &text, const QString &code = {})
{
    return QSqlError(QString(), text, QSqlError::ConnectionError, code);
}

} // namespace

ConnectionSettings ConnectionSettings::read(const IniFile &ini, const Settings::Connection &keys)
{
    ConnectionSettings settings;
    settings.server = ini.read(keys.server);
    settings.user = ini.read(keys.user);
    settings.database = ini.read(keys.database);
    settings.password = ini.read(keys.password);
    settings.sslCa = ini.read(keys.sslCa);
    settings.sslCert = ini.read(keys.sslCert);
    settings.sslKey = ini.read(keys.sslKey);
    settings.port = Settings::wholeNumber(keys.port, ini.read(keys.port));
    return settings;
}

ConnectionSettings ConnectionSettings::readDoor(const IniFile &ini)
{
    ConnectionSettings settings = read(ini, Settings::login);
    const QString user = ini.read(Settings::kapiUser);
    if (!user.isEmpty()) {
        settings.user = user;
        settings.password = ini.read(Settings::kapiPassword);
    }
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

bool ConnectionSettings::usesTls() const
{
    return !sslCa.isEmpty() || !sslCert.isEmpty() || !sslKey.isEmpty();
}

QSqlError ConnectionSettings::open(QSqlDatabase &connection, Begin begin) const
{
    const bool tls = usesTls();
    if (tls) {
        for (const auto &[key, path] : {std::pair{"ssl_ca", sslCa}, {"ssl_cert", sslCert}, {"ssl_key", sslKey}}) {
            if (const QString unusable = unusableTlsFile(key, path); !unusable.isEmpty()) {
                connection.close();
                return connectionError(unusable);
            }
        }
    }
    const QList<Host> named = hosts();
    qsizetype first = 0;
    if (begin == Begin::AfterCurrent) {
        const qsizetype current = named.indexOf(Host{connection.hostName(), connection.port()});
        first = current < 0 ? 0 : current + 1;
    }
    QSqlError failure;
    for (qsizetype i = 0; i < named.size(); ++i) {
        const Host &host = named.at((first + i) % named.size());
        const QString where = QStringLiteral(" (%1:%2)").arg(host.name).arg(host.port);
        connection.close();
        connection.setHostName(host.name);
        connection.setPort(host.port);
        if (!connection.open()) {
            failure = connection.lastError();
            if (const QString reason = tls ? MariadbTls::refusalReason(failure) : QString(); !reason.isEmpty())
                failure = connectionError(reason + where + QStringLiteral(": ") + failure.databaseText(),
                                          failure.nativeErrorCode());
            continue;
        }
        // The library refuses what it checks; this makes sure it did check.
        if (const QString unverified = tls ? MariadbTls::unverifiedSession(connection) : QString();
            !unverified.isEmpty()) {
            connection.close();
            failure = connectionError(unverified + where);
            continue;
        }
        withoutAnsiQuotes(connection);
        tellWhoWrites(connection);
        return {};
    }
    return failure;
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
    if (usesTls()) {
        for (const auto &[option, path] : {std::pair{"SSL_CA", sslCa}, {"SSL_CERT", sslCert}, {"SSL_KEY", sslKey}}) {
            if (!path.isEmpty())
                options += u';' + QLatin1String(option) + u'=' + path;
        }
        // Qt 6.5 and later pass the library's name check on themselves;
        // 6.4 knows no such option, and mariadbtls.h turns it on there.
        if (QLibraryInfo::version() >= QVersionNumber(6, 5))
            options += QStringLiteral(";MYSQL_OPT_SSL_VERIFY_SERVER_CERT=TRUE");
    }
    connection.setConnectOptions(options);
}

QString newConnectionName(const QString &prefix)
{
    // Each thread opens connections of its own.
    static std::atomic<int> number = 0;
    return prefix + u'-' + QString::number(++number);
}
