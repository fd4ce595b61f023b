#pragma once

#include "pass/cardfacts.h"
#include "pass/passdecision.h"
#include "pass/recordwriters.h"

#include <QHash>
#include <QSqlQuery>

class DoorConnection;
struct RoadSettings;

// The decision taken for every card read from the committed tables: which
// door and direction, who, and whether the rules of the day let the person
// in. It reads what is committed, never a window's unsaved edit, and stores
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
    void learnHolders();
    std::optional<qlonglong> holderHint(quint32 cardNumber) const;
    void rememberHolder(quint32 cardNumber, const CardFacts &facts);

    DoorConnection &m_door;
    QSqlQuery m_query;
    const PassDecision &m_decision;
    RecordWriters &m_writers;
    // Card number to holder, read at start and learnt from every read since:
    // a holder the table confirms spares the search through every card by
    // number, and one it no longer confirms only costs that search.
    QHash<quint32, qlonglong> m_holders;
};
