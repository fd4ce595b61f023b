#include "data/doorconnection.h"

#include <QSqlError>
#include <QSqlQuery>

DoorConnection::DoorConnection(const ConnectionSettings &login, QObject *parent)
    : WatchedConnection(parent)
    , m_connectionName(newConnectionName(QStringLiteral("nimbora-door")))
{
    m_baglanti = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    login.applyTo(m_baglanti, ConnectionSettings::QueryWait::Door);
    setLogin(login);
}

DoorConnection::~DoorConnection()
{
    m_baglanti.close();
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DoorConnection::open()
{
    if (!login().open(m_baglanti))
        return m_baglanti.lastError().text();
    return sessionSettings();
}

QString DoorConnection::reopenDependants()
{
    return sessionSettings();
}

QString DoorConnection::sessionSettings()
{
    // The server's default wait is far longer than a door's query limit.
    QSqlQuery query(m_baglanti);
    if (!query.exec(QStringLiteral("set session innodb_lock_wait_timeout=%1").arg(lockWaitSeconds)))
        return query.lastError().text();
    return {};
}
