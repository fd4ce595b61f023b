#pragma once

#include "pass/cardfacts.h"
#include "pass/recordwriters.h"

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QTime>

class Clock;
class DoorConnection;
struct RoadSettings;

// The decision taken for every card read: which door and direction, who,
// and whether the rules of the day let the person in. It reads the committed
// tables, never a window's unsaved edit, stores the read's rows together and
// answers the terminal; a failing statement ends it with DatabaseError and
// leaves nothing of the read stored.
class PassControl
{
public:
    PassControl(DoorConnection &door, const RoadSettings &settings, RecordWriters &writers, const Clock &clock);

    // A read that clashed with another line's read of the same person
    // (a deadlock, a lock waited for too long, a cluster's refused commit)
    // is decided once more; a second failure is thrown like any other.
    void gecisdenetle(const QByteArray &frame);

private:
    void decide(const QByteArray &frame);
    struct Read : CardRead
    {
        QTime now;
        CardFacts facts;
    };

    void learnHolders();
    std::optional<qlonglong> holderHint(qint32 cardNumber) const;
    void rememberHolder(qint32 cardNumber, const CardFacts &facts);
    ReadRows entry(const Read &read) const;
    // Message code of a known person's entry by the rules of the day; the
    // forgotten visits it closes go into rows.
    int judgeEntry(const Read &read, ReadRows &rows) const;
    ReadRows exit(const Read &read) const;
    ReadRows noDoor(const Read &read) const;

    static ReadRows::Movement movement(const Read &read, int status, int messageCode);
    static ReadRows::Pair pair(const Read &read, qlonglong personId, int messageCode);

    DoorConnection &m_door;
    QSqlQuery m_query;
    int m_ekcikissaat;
    bool m_izinsizlerikaydet;
    RecordWriters &m_writers;
    const Clock &m_clock;
    // Card number to holder, read at start and learnt from every read since:
    // a holder the table confirms spares the search through every card by
    // number, and one it no longer confirms only costs that search.
    QHash<qint32, qlonglong> m_holders;
};
