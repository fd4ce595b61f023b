#pragma once

#include "pass/cardfacts.h"
#include "pass/cardlookup.h"
#include "pass/passdecision.h"
#include "pass/recordwriters.h"

#include <QSqlQuery>

class DoorConnection;
struct RoadSettings;

// The decision taken for every card read from the committed tables: which
// door and direction, who, and whether the rules of the day let the person
// in. It reads what is committed, never a window's unsaved edit (the rules
// from a copy the committed change number confirms), and stores
// the read's rows together; a failing statement ends it with DatabaseError
// and leaves nothing of the read stored.
class PassControl
{
public:
    struct Outcome
    {
        ReadRows rows;
        RecordWriters::Ids ids;
    };

    PassControl(DoorConnection &door, const PassDecision &decision, RecordWriters &writers);

    // A read that clashed with another line's read of the same person
    // (a deadlock, a lock waited for too long, a cluster's refused commit)
    // is decided once more; a second failure is thrown like any other.
    Outcome gecisdenetle(const CardRead &read, const std::optional<ReadKey> &key);

private:
    Outcome decide(const CardRead &read, const std::optional<ReadKey> &key);

    QSqlQuery m_query;
    CardLookUp m_lookUp;
    const PassDecision &m_decision;
    RecordWriters &m_writers;
};
