#include "data/doorconnection.h"

#include <QSqlError>

DoorConnection::DoorConnection(const ConnectionSettings &login, QObject *parent)
    : WatchedConnection(parent)
    , m_connectionName(newConnectionName(QStringLiteral("nimbora-door")))
{
    m_baglanti = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    login.applyTo(m_baglanti, ConnectionSettings::QueryWait::Door);
}

DoorConnection::~DoorConnection()
{
    m_baglanti.close();
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DoorConnection::open()
{
    return m_baglanti.open() ? QString() : m_baglanti.lastError().text();
}
