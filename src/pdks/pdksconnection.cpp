/*
 * Owns one named QMYSQL connection and a query on it. The query is made lazily and dropped
 * whenever the connection closes, so it never outlives the session it was made on.
 */
#include "pdks/pdksconnection.h"

#include "data/connectionsettings.h"
#include "data/settings.h"

#include <QSqlError>

PdksConnection::PdksConnection()
    : m_connectionName(newConnectionName(QStringLiteral("pdks")))
    , m_baglanti(QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName))
{
}

PdksConnection::~PdksConnection()
{
    // The query and the handle must go before the connection is removed.
    m_pdksbordrotable.reset();
    m_baglanti.close();
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool PdksConnection::open(const ConnectionSettings &settings)
{
    // Closing first drops the query of the old session before the new settings are applied.
    close();
    settings.applyTo(m_baglanti);
    if (const QSqlError failure = settings.open(m_baglanti); failure.isValid()) {
        m_lastError = failure.text();
        return false;
    }
    m_lastError.clear();
    return true;
}

bool PdksConnection::open(const IniFile &ayardosyasi)
{
    return open(ConnectionSettings::read(ayardosyasi, Settings::personelesitle));
}

void PdksConnection::close()
{
    m_pdksbordrotable.reset();
    m_baglanti.close();
}

QSqlQuery &PdksConnection::pdksbordrotable()
{
    // Created on first use after each close(), on the connection as it is then.
    if (!m_pdksbordrotable)
        m_pdksbordrotable.emplace(m_baglanti);
    return *m_pdksbordrotable;
}

bool PdksConnection::readBordro()
{
    return pdksbordrotable().exec(QStringLiteral("select * from kodlar_bordro"));
}
