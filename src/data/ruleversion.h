#pragma once

#include "data/tabledefs.h"

#include <QSqlDatabase>
#include <QStringList>

// The change number of what the doors decide by: terminals and doors,
// groups, plans and special plans, day types, their rules and breaks, and
// who holds which card in which group. The server's triggers raise it with
// every change of those rows, whichever client writes them, so the card
// road may keep its copy of them for as long as the number stands and
// confirms it in the round trip that locks the person of a read.
namespace RuleVersion {

// The one-row table as check-db looks for it.
const TableDef &table();

// The statement value of the current number.
QString currentNumberSql();

QStringList triggerNames();
// CREATE OR REPLACE TRIGGER statements, one per statement and without
// semicolons inside, as the schema's script runner splits them.
QString triggerScript();

// The row that holds the number, made after the triggers: a table made
// without them holds no number, and no copy is ever confirmed by it.
QString firstNumberSql();

// Whether the database keeps the number.
bool isKept(const QSqlDatabase &connection);

} // namespace RuleVersion
