#pragma once

#include "pass/heldday.h"

#include <QSqlDatabase>

// Reads what the road holds to decide without the database: the rows of
// today and tomorrow as one consistent view of the committed tables. line 0
// reads the terminals of a database that knows no lines. Throws
// DatabaseError. Without visits, it reads what the doors decide by, for a
// road whose database answers; versioned, also the change number that
// confirms it, where the database keeps one.
enum class HeldVisits { With, Without };
HeldDay::Tables readHeldTables(const QSqlDatabase &connection, int line, const QDateTime &now,
                               HeldVisits visits = HeldVisits::With, bool versioned = false);
