#pragma once

#include "pass/cardfacts.h"

class QSqlQuery;
class QString;

// A read waits at most this long for another line's read of the same
// person; past it the read is tried once more, then left unanswered.
constexpr double personLockWaitSeconds = 0.5;

// Reads the facts of a read in one round trip: the terminal waits for the
// answer, and each round trip costs more than the queries. The round trip
// opens the read's transaction and locks the card's person, for the writes
// that commit the read; whoever calls this commits or rolls back. card is the
// read's card as a statement's value (RecordWriters::cardValue). holderHint
// is a person the held personnel list proposes for the card number; it
// counts only when the table confirms it, otherwise the table is searched.
CardFacts lookUpCard(QSqlQuery &query, const CardRead &read, const QString &card, std::optional<qlonglong> holderHint);
