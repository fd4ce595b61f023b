/*
 * Prepares and checks a MySQL database for the setup tools and the tests. script() loads a bundled
 * SQL text and, for "schema" alone, appends the history and rule-version trigger scripts.
 * createDatabase() opens a throwaway connection with no default database, creates and selects the
 * named one, then runs the scripts through ScriptRunner until one fails. The missing* functions
 * compare a live connection with table definitions, fixed column pairs and trigger names,
 * returning readable "table" or "table.column" entries, empty when nothing is lacking. No state is
 * kept between calls.
 */
#include "data/databasesetup.h"

#include "data/changehistory.h"
#include "data/ruleversion.h"
#include "data/scriptrunner.h"

#include <QFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// The database name of the settings file as one identifier, whatever it
// holds: the driver's quoting would take a dot for a separator and let a
// backquote end the name.
QString identifier(const QString &name)
{
    // Each backquote inside the name is doubled and the whole is wrapped in backquotes: a`b
    // becomes `a``b`, and db.x stays the single name `db.x`.
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

} // namespace

namespace DatabaseSetup {

QString script(const QString &name)
{
    // Scripts come from the program's resources; an unknown name returns an empty text.
    QFile file(QStringLiteral(":/db/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Only the schema gets the trigger scripts and the rule version's first-number statement,
    // placed after its own text so that they run once the tables they refer to exist.
    return name == QLatin1String("schema") ? text + ChangeHistory::triggerScript() + RuleVersion::triggerScript() + RuleVersion::firstNumberSql()
                                           : text;
}

QString createDatabase(const ConnectionSettings &settings, const QStringList &scripts)
{
    // A unique connection name keeps this setup apart from any other connection registered with Qt
    // in the same process.
    const QString connectionName = QStringLiteral("setup-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
        // The copy opens with no database so that the server accepts the login before the database
        // exists; the original settings still name the database created below.
        ConnectionSettings withoutDatabase = settings;
        withoutDatabase.database.clear();
        withoutDatabase.applyTo(server, ConnectionSettings::QueryWait::Unbounded);
        if (const QSqlError refused = withoutDatabase.open(server); refused.isValid()) {
            failure = refused.text();
        } else {
            QSqlQuery query(server);
            const QString name = identifier(settings.database);
            ScriptRunner runner(server);
            // IF NOT EXISTS lets a rerun on an existing database go on to the scripts; USE then
            // puts the scripts' unqualified table names in it.
            if (!query.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4").arg(name))
                || !query.exec(QStringLiteral("USE %1").arg(name))) {
                failure = query.lastError().text();
            } else {
                // Scripts run in the order given and stop at the first failure; what the earlier
                // ones created stays in the database.
                for (const QString &sql : scripts) {
                    if (!runner.execute(sql)) {
                        failure = runner.lastError().text();
                        break;
                    }
                }
            }
        }
        server.close();
    }
    // removeDatabase needs every handle to the connection gone, which is why the work above sits
    // in its own block and ends before this call.
    QSqlDatabase::removeDatabase(connectionName);
    return failure;
}

QStringList missingColumns(const QSqlDatabase &connection, const QList<TableDef> &tables)
{
    QStringList missing;
    // A missing table is reported once by its name, and its columns are not checked.
    const QStringList present = connection.tables();
    for (const TableDef &table : tables) {
        if (!present.contains(table.name)) {
            missing << table.name;
            continue;
        }
        const QSqlRecord record = connection.record(table.name);
        for (const ColumnDef &column : table.columns) {
            if (!record.contains(column.name))
                missing << table.name + u'.' + column.name;
        }
    }
    return missing;
}

QStringList missingReadNumbers(const QSqlDatabase &connection)
{
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("hareketler"), QStringLiteral("okuma_no")},
        {QStringLiteral("hareketler"), QStringLiteral("cevrimdisi")},
        {QStringLiteral("personel_giriscikis"), QStringLiteral("hat")},
        {QStringLiteral("personel_giriscikis"), QStringLiteral("okuma_no")},
    };
    QStringList missing;
    for (const auto &[table, column] : columns) {
        const QSqlRecord record = connection.record(table);
        // An empty record means the table itself is absent, which this check leaves alone; only a
        // present table that lacks the column is reported.
        if (!record.isEmpty() && !record.contains(column))
            missing << table + u'.' + column;
    }
    return missing;
}

QStringList missingTriggers(const QSqlDatabase &connection, const QStringList &names)
{
    QSqlQuery query(connection);
    query.exec(
        QStringLiteral("select trigger_name from information_schema.triggers where trigger_schema = database()"));
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    QStringList missing;
    for (const QString &name : names) {
        // Letter case is ignored: a trigger reported as Hareket_AI matches the name hareket_ai.
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name;
    }
    return missing;
}

QStringList missingHistory(const QSqlDatabase &connection)
{
    // The table report comes first, then the triggers.
    return missingColumns(connection, {ChangeHistory::table()})
        + missingTriggers(connection, ChangeHistory::triggerNames());
}

QStringList missingRuleVersion(const QSqlDatabase &connection)
{
    return missingColumns(connection, {RuleVersion::table()})
        + missingTriggers(connection, RuleVersion::triggerNames());
}

} // namespace DatabaseSetup
