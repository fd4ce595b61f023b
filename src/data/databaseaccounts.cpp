#include "data/databaseaccounts.h"

#include "data/changehistory.h"
#include "data/ruleversion.h"
#include "data/tabledefs.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {

// No right of the kind to take away: the account is new, or never had one.
constexpr int noSuchGrant = 1141;
constexpr int noSuchTableGrant = 1147;

QString identifier(const QString &name)
{
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

// A text as the server reads it back unchanged, escaped by the client
// library for the connection's character set and mode.
QString literal(const QSqlDatabase &connection, const QString &text)
{
    QSqlField field(QString(), QMetaType(QMetaType::QString));
    field.setValue(text);
    return connection.driver()->formatValue(field);
}

struct Grant
{
    QString rights;
    QStringList tables;
};

// The columns of personel_kartlari the doors and Günlük Durum read: never
// the wages or the deduction totals.
const QString personColumns = QStringLiteral("select (id, kartno, adi, soyadi, hesap_kod)");

QList<Grant> doorGrants()
{
    return {
        {personColumns, {QStringLiteral("personel_kartlari")}},
        {QStringLiteral("select"),
         {QStringLiteral("kapilar"), QStringLiteral("grup"), QStringLiteral("plan"), QStringLiteral("gun"),
          QStringLiteral("gun_detay"), QStringLiteral("mola"), QStringLiteral("ozel_plan"),
          RuleVersion::table().name}},
        // The addressing run empties the line's terminals and stores the new ones.
        {QStringLiteral("select, insert, delete"), {QStringLiteral("cihazlar")}},
        // The movement log is emptied at every start.
        {QStringLiteral("select, insert, update, delete"), {QStringLiteral("hareketler")}},
        {QStringLiteral("select, insert, update"), {QStringLiteral("personel_giriscikis")}},
    };
}

QList<Grant> officeGrants()
{
    QStringList tables;
    for (const TableDef &table : systemTables())
        tables << table.name;
    // The history and the doors' change number are written by their
    // triggers alone; a program whose doors use this login reads the number.
    return {{QStringLiteral("select, insert, update, delete"), tables},
            {QStringLiteral("select"), {ChangeHistory::table().name, RuleVersion::table().name}}};
}

class Run
{
public:
    explicit Run(const QSqlDatabase &connection)
        : m_connection(connection)
        , m_query(connection)
    {
    }

    bool exec(const QString &statement, QList<int> tolerated = {})
    {
        if (m_query.exec(statement))
            return true;
        if (tolerated.contains(m_query.lastError().nativeErrorCode().toInt()))
            return true;
        m_failure = m_query.lastError().text();
        return false;
    }

    bool account(const DatabaseAccounts::Account &account, const QString &host, const QList<Grant> &grants)
    {
        const QString name = literal(m_connection, account.user) + u'@' + literal(m_connection, host);
        const QString password = literal(m_connection, account.password);
        const QString database = identifier(m_connection.databaseName());
        if (!exec(QStringLiteral("create user if not exists ") + name + QStringLiteral(" identified by ") + password)
            || !exec(QStringLiteral("alter user ") + name + QStringLiteral(" identified by ") + password))
            return false;
        QStringList scopes{database + QStringLiteral(".*")};
        for (const TableDef &table : systemTables())
            scopes << database + u'.' + identifier(table.name);
        scopes << database + u'.' + identifier(ChangeHistory::table().name)
               << database + u'.' + identifier(RuleVersion::table().name);
        for (const QString &scope : std::as_const(scopes)) {
            for (const QString &rights : {QStringLiteral("all privileges"), QStringLiteral("grant option")}) {
                if (!exec(QStringLiteral("revoke ") + rights + QStringLiteral(" on ") + scope + QStringLiteral(" from ")
                              + name,
                          {noSuchGrant, noSuchTableGrant}))
                    return false;
            }
        }
        for (const Grant &grant : grants) {
            for (const QString &table : grant.tables) {
                if (!exec(QStringLiteral("grant ") + grant.rights + QStringLiteral(" on ") + database + u'.'
                          + identifier(table) + QStringLiteral(" to ") + name))
                    return false;
            }
        }
        return true;
    }

    QString failure() const { return m_failure; }

private:
    QSqlDatabase m_connection;
    QSqlQuery m_query;
    QString m_failure;
};

} // namespace

QString DatabaseAccounts::apply(const QSqlDatabase &connection, const Account &door, const Account &office,
                                const QStringList &hosts)
{
    Run run(connection);
    for (const QString &host : hosts) {
        if (!door.user.isEmpty() && !run.account(door, host, doorGrants()))
            return run.failure();
        if (!office.user.isEmpty() && !run.account(office, host, officeGrants()))
            return run.failure();
    }
    return {};
}
