#pragma once

#include "base/kural.h"
#include "pass/passrules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// One card read as the decision sees it.
struct CardRead
{
    quint8 terminal = 0;
    quint32 cardNumber = 0;
    // The card as the tables store it (kartMetni), made once for every use.
    QString kartno;
    QDate today;
    QTime time; // of the day, with seconds
    int nowMinute = 0;
    // The line whose terminals the read's terminal number names; 0 where
    // the tables know no lines.
    int line = 0;

    // A card frame read at moment.
    static CardRead of(const QByteArray &frame, const QDateTime &moment, int line);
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

    // The rule of the moment, replaced by the person's special plan of today.
    std::optional<Kural> rule;
    QList<Mola> breaks;

    struct Visit
    {
        qlonglong id = 0;
        std::optional<int> entrySecond; // of the day
        std::optional<int> exitSecond;
        bool open = false;
        // The read that opened the visit, where the database has no id for
        // it yet.
        qint64 openedBy = 0;
    };
    // Allowed visits of today, in the order the database returns them.
    QList<Visit> visits;
};
