/*
 * Opens a MySQL connection under a name of its own with the road's login from the start settings;
 * m_ready turns true only when the settings were read and the connection opened. A failed open is
 * reported through messages, and the destructor drops the handle before removing the connection by
 * name.
 */
#include "data/jobconnection.h"

#include "base/messages.h"
#include "data/connectionsettings.h"

#include <QSqlError>

JobConnection::JobConnection(const IniFile &ayardosyasi, Messages &messages)
    : m_connectionName(newConnectionName(QStringLiteral("nimbora-job")))
{
    m_baglanti = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    const std::optional<StartSettings> settings = StartSettings::read(ayardosyasi, messages);
    if (!settings)
        return;
    m_settings = *settings;
    // The road's login is used here, not its door account.
    m_settings.road.login.applyTo(m_baglanti);
    const QSqlError failure = m_settings.road.login.open(m_baglanti);
    if (failure.isValid()) {
        messages.error(failure.text());
        return;
    }
    m_ready = true;
}

JobConnection::~JobConnection()
{
    m_baglanti.close();
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
