/*
 * Creates a throwaway database on the private test server for each test, using a root login whose
 * password and port come from files in the directory named by NIMBORA_TEST_DB_DIR. It then runs
 * the named setup scripts in that database and keeps a connection of its own for exec, scalar and
 * reconnect. The destructor drops the database through that same connection before closing and
 * removing it, so the connection must still be usable then. Each failure ends the program with
 * qFatal instead of returning an error.
 */
#include "testdatabase.h"

#include "data/databasesetup.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {
// A missing file is fatal, because no server login can be built without it; trimming drops the
// trailing newline.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Test server file %s is missing: is the mariadb fixture running?", qPrintable(path));
    return QString::fromUtf8(file.readAll()).trimmed();
}
} // namespace

ConnectionSettings TestDatabase::server(const QString &database)
{
    // An empty variable is treated the same as an unset one.
    const QString dir = qEnvironmentVariable("NIMBORA_TEST_DB_DIR");
    if (dir.isEmpty())
        qFatal("NIMBORA_TEST_DB_DIR is not set; run the tests with ctest");
    ConnectionSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.user = QStringLiteral("root");
    settings.password = readFile(QDir(dir).filePath(QStringLiteral("password")));
    // A port file holding "3307\n" trims to "3307" and yields 3307.
    settings.port = readFile(QDir(dir).filePath(QStringLiteral("port"))).toInt();
    settings.database = database;
    return settings;
}

// The name is "t_" plus the first 16 hex digits of a random UUID (Id128 has no braces or dashes),
// so tests running side by side get distinct databases; the connection name is derived from it so
// that it is unique as well.
TestDatabase::TestDatabase(const QStringList &scripts)
    : m_settings(server(QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16)))
    , m_connectionName(QStringLiteral("test-") + m_settings.database)
{
    // Scripts are joined in the order given; by default only "schema" runs.
    QStringList sql;
    for (const QString &name : scripts)
        sql << DatabaseSetup::script(name);
    // A program on this database keeps its read journal beside it, where no
    // other test's reads wait to be stored.
    static QTemporaryDir dataHome;
    // The static directory lives until the program exits, and each database gets its own
    // subdirectory under it; the variable is set before anything of the code under test runs on
    // this database.
    qputenv("XDG_DATA_HOME", QDir(dataHome.path()).filePath(name()).toUtf8());
    // An empty string means success; any other text is the error.
    const QString failure = DatabaseSetup::createDatabase(m_settings, sql);
    if (!failure.isEmpty())
        qFatal("Cannot create test database: %s", qPrintable(failure));
    // The own connection is opened only after creation succeeded, so it never points at a database
    // that does not exist.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    m_settings.applyTo(db);
    if (!db.open())
        qFatal("Cannot open test database: %s", qPrintable(db.lastError().text()));
}

TestDatabase::~TestDatabase()
{
    // The name holds only letters, digits and underscore, and the backticks quote it for the
    // server.
    exec(QStringLiteral("DROP DATABASE `%1`").arg(name()));
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TestDatabase::exec(const QString &sql) const
{
    // Passing false takes the existing connection without opening it again.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(sql))
        qFatal("Test statement failed: %s\n%s", qPrintable(sql), qPrintable(query.lastError().text()));
}

QVariant TestDatabase::scalar(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // A query that returns no row is as fatal as one that fails; only the first column of the
    // first row is returned.
    if (!query.exec(sql) || !query.next())
        qFatal("Test query failed: %s\n%s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query.value(0);
}

void TestDatabase::reconnect() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    // The connection keeps the settings applied in the constructor, so opening it again reaches
    // the same database.
    if (!db.open())
        qFatal("Cannot open test database again: %s", qPrintable(db.lastError().text()));
}

QString TestDatabase::writeIni(const QTemporaryDir &dir, const QString &extraLines) const
{
    const QString path = dir.filePath(QStringLiteral("nimbora.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(path));
    // The port goes in alone because it is a number. The strings go in one multi-argument call, so
    // a % sequence inside the password is never taken for a placeholder. extraLines comes last, so
    // it can open further sections such as [kapi].
    file.write(QStringLiteral("[login]\nserver=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\n%6\n")
                   .arg(m_settings.server)
                   .arg(m_settings.port)
                   .arg(m_settings.user, m_settings.password, m_settings.database, extraLines)
                   .toUtf8());
    // As the system makes it: readable by its owner only.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The file is closed when it goes out of scope, so its contents are written by the time the
    // path is used.
    return path;
}
