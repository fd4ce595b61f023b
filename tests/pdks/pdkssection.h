#pragma once

#include "data/connectionsettings.h"

#include <QString>

// The [personelesitle] section of nimbora.ini for a PDKS test database.
inline QString pdksSection(const ConnectionSettings &pdks, const QString &extraLines = {})
{
    return QStringLiteral("[personelesitle]\nserver=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\n%6\n")
        .arg(pdks.server)
        .arg(pdks.port)
        .arg(pdks.user, pdks.password, pdks.database, extraLines);
}
