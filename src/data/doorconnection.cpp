/*
 * Opens and keeps the road's own MySQL connection under a name of its own, then checks which
 * columns the tables carry and sets the session values the road's statements rely on. Both open()
 * and reopenDependants() end in sessionSettings(), so the column flags and session values are
 * renewed each time the connection is made again. lineCondition() reads a flag set there, so its
 * text follows the last successful open.
 */
#include "data/doorconnection.h"

#include "data/changehistory.h"
#include "data/ruleversion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

DoorConnection::DoorConnection(const ConnectionSettings &login, int line, QObject *parent)
    : WatchedConnection(parent)
    , m_connectionName(newConnectionName(QStringLiteral("nimbora-door")))
    , m_line(line)
{
    // The connection is registered under m_connectionName; the destructor removes it by that name.
    m_baglanti = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    login.applyTo(m_baglanti, ConnectionSettings::QueryWait::Door);
    setLogin(login);
}

DoorConnection::~DoorConnection()
{
    m_baglanti.close();
    // The handle held here is dropped first: removeDatabase warns and leaves a connection in place
    // while a handle to it still exists.
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DoorConnection::open()
{
    // A valid error from the login means no connection; only a connected database goes on to the
    // session settings, whose empty answer means success.
    if (const QSqlError failure = login().open(m_baglanti); failure.isValid())
        return failure.text();
    return sessionSettings();
}

bool tablesKnowLines(const QSqlDatabase &connection)
{
    // A missing table gives an empty record, so it reads as not knowing lines.
    return connection.record(QStringLiteral("cihazlar")).contains(QStringLiteral("hat"))
        && connection.record(QStringLiteral("hareketler")).contains(QStringLiteral("hat"));
}

bool tablesKnowReads(const QSqlDatabase &connection)
{
    const QSqlRecord movements = connection.record(QStringLiteral("hareketler"));
    const QSqlRecord pairs = connection.record(QStringLiteral("personel_giriscikis"));
    return movements.contains(QStringLiteral("hat")) && movements.contains(QStringLiteral("okuma_no"))
        && movements.contains(QStringLiteral("cevrimdisi")) && pairs.contains(QStringLiteral("hat"))
        && pairs.contains(QStringLiteral("okuma_no"));
}

QString DoorConnection::lineCondition() const
{
    return m_tablesKnowLines ? QStringLiteral(" and hat=") + QString::number(m_line) : QString();
}

QString DoorConnection::reopenDependants()
{
    return sessionSettings();
}

QString DoorConnection::sessionSettings()
{
    m_tablesKnowLines = ::tablesKnowLines(m_baglanti);
    m_tablesKnowReads = ::tablesKnowReads(m_baglanti);
    // The flags are set before the statement below, so they describe this connection even when
    // that statement fails.
    m_keepsRuleVersion = RuleVersion::isKept(m_baglanti);
    // The server's default wait is far longer than a door's query limit.
    // The road's visits are the movement log already: the change history
    // leaves them out.
    QSqlQuery query(m_baglanti);
    // One statement sets both the lock wait and the history variable; its error text is what
    // open() hands back as the failure.
    if (!query.exec(QStringLiteral("set session innodb_lock_wait_timeout=%1, @%2=1")
                        .arg(lockWaitSeconds)
                        .arg(QLatin1String(ChangeHistory::roadVariable))))
        return query.lastError().text();
    return {};
}
