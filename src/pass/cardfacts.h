#pragma once

#include "pass/passrules.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QSqlQuery;

// One card read as the decision sees it.
struct CardRead
{
    quint8 terminal = 0;
    qint32 cardNumber = 0;
    QDate today;
    int nowMinute = 0;
    // The line whose terminals the read's terminal number names; 0 where
    // the tables know no lines.
    int line = 0;
};

// What the committed tables say about one card read: the door and direction
// of its terminal, who holds the card and the rules of that person's day.
struct CardFacts
{
    enum class Direction { None, Entry, Exit };
    Direction direction = Direction::None;
    int doorId = -1;

    // The card holder by number ("123456" and "0000123456" both hold card
    // 123456): names the movement row and stands in for a person the exact
    // look-up misses.
    qlonglong holderId = -1;
    QString holderName;

    // The person whose stored card text equals the read's card text exactly.
    std::optional<qlonglong> personId;
    bool groupExists = false;
    bool planned = false;

    struct Rule
    {
        int tip = 0;
        int windowStart = 0;
        int windowEnd = 0;
        int maxMinutes = 0;
        int maxVisits = 0;
    };
    // The rule of the moment, replaced by the person's special plan of today.
    std::optional<Rule> rule;
    QList<Interval> breaks;

    struct Visit
    {
        qlonglong id = 0;
        std::optional<int> entrySecond; // of the day
        std::optional<int> exitSecond;
        bool open = false;
    };
    // Allowed visits of today, in the order the database returns them.
    QList<Visit> visits;
};

// Reads the facts of a read in one round trip: the terminal waits for the
// answer, and each round trip costs more than the queries. The round trip
// opens the read's transaction and locks the card's person, for the writes
// that commit the read; whoever calls this commits or rolls back. holderHint is a
// person the held personnel list proposes for the card number; it counts
// only when the table confirms it, otherwise the table is searched.
CardFacts lookUpCard(QSqlQuery &query, const CardRead &read, std::optional<qlonglong> holderHint);
