#pragma once

#include "pass/cardfacts.h"
#include "pass/heldday.h"

#include <QSqlQuery>

class DoorConnection;

// A read waits at most this long for another line's read of the same
// person; past it the read is tried once more, then left unanswered.
constexpr double personLockWaitSeconds = 0.5;

// The facts of the road's reads. What the doors decide by (terminals and
// doors, who holds which card, groups, plans and rules) is read once and
// kept while the doors' change number stands; a person's visits are read at
// every read. One round trip opens the read's transaction, locks the
// person's row, reads the person's visits of the day and the change number
// that confirms the kept rules: the terminal waits for the answer, and each
// round trip costs more than the statements.
class CardLookUp
{
public:
    explicit CardLookUp(DoorConnection &door);

    // Leaves the read's transaction open for the writes that commit it;
    // whoever calls this commits or rolls back. Throws DatabaseError.
    CardFacts facts(const CardRead &read);

private:
    struct PersonDay
    {
        std::optional<qint64> ruleVersion;
        QList<CardFacts::Visit> visits;
    };
    PersonDay lookUpPersonDay(std::optional<qlonglong> personId, const QDate &day);
    void readRules(const CardRead &read);

    DoorConnection &m_door;
    QSqlQuery m_query;
    HeldDay m_rules;
};
