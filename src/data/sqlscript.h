#pragma once

#include <QString>
#include <QStringList>

// The statements of an SQL script: split at ";" outside quoted text, with
// comments ("-- ", "#" and "/* */") left out and empty statements dropped.
QStringList splitSqlScript(const QString &script);
