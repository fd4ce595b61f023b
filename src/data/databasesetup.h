#pragma once

#include "data/connectionsettings.h"
#include "data/tabledefs.h"

#include <QSqlDatabase>
#include <QStringList>

// Preparing a database on a server: what the administrator's tool and the
// tests do, never the application itself.
namespace DatabaseSetup {

// The SQL scripts kept with the program: "schema", "demo", "pdks-schema",
// "pdks-demo". The schema ends with the change history's triggers.
QString script(const QString &name);

// Creates the database of settings.database when missing and runs the
// scripts in it. Returns an empty text on success, else what went wrong.
QString createDatabase(const ConnectionSettings &settings, const QStringList &scripts);

// "table" for every table the database lacks, "table.column" for every
// listed column missing from a present table.
QStringList missingColumns(const QSqlDatabase &connection, const QList<TableDef> &tables);

// "table.column" for each of the columns by which the doors store a read
// once that the system's database lacks; no window shows them.
QStringList missingReadNumbers(const QSqlDatabase &connection);

// The change history's table or its missing columns, and each of its
// triggers the system's database lacks.
QStringList missingHistory(const QSqlDatabase &connection);

// The doors' change number's table or its missing columns, and each of its
// triggers the system's database lacks.
QStringList missingRuleVersion(const QSqlDatabase &connection);

// Each of the named triggers the system's database lacks; all of them when
// the server does not tell.
QStringList missingTriggers(const QSqlDatabase &connection, const QStringList &names);

} // namespace DatabaseSetup
