#pragma once

#include "data/startsettings.h"

#include <QSqlDatabase>
#include <QString>

class IniFile;
class Messages;

// A job's own connection to the system's database, beside any running
// program: it reads the settings as the program does and connects, showing
// through messages whatever fails, and touches no table on its own.
class JobConnection
{
public:
    JobConnection(const IniFile &ayardosyasi, Messages &messages);
    ~JobConnection();
    JobConnection(const JobConnection &) = delete;
    JobConnection &operator=(const JobConnection &) = delete;

    // The settings were read and the server answered.
    bool isReady() const { return m_ready; }
    QSqlDatabase baglanti() const { return m_baglanti; }
    // Valid once ready.
    const StartSettings &settings() const { return m_settings; }

private:
    QString m_connectionName;
    QSqlDatabase m_baglanti;
    StartSettings m_settings;
    bool m_ready = false;
};
