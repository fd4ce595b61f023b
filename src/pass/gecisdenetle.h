#pragma once

#include "pass/passrules.h"
#include "pass/recordwriters.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <optional>

class Clock;
class QSqlQuery;
class Tdatalar;

// The decision taken for every card read: which door and direction, who,
// and whether the rules of the day let the person in. Answers the terminal
// and records the pass; a failing statement ends it with DatabaseError.
class PassControl
{
public:
    PassControl(Tdatalar &datalar, RecordWriters &writers, const Clock &clock);

    void gecisdenetle(const QByteArray &frame);

private:
    struct Read
    {
        quint8 terminal = 0;
        qint32 cardNumber = 0;
        QDate today;
        QTime now;
        int nowMinute = 0;
        int doorId = -1;
        RecordWriters::CardHolder holder; // found by number; its id is the fallback person
    };
    struct Visit
    {
        QVariant id;
        std::optional<int> entrySecond; // of the day
        std::optional<int> exitSecond;
        bool open = false;
    };
    enum class Direction { None, Entry, Exit };

    Direction findDoor(Read &read);
    void entry(const Read &read);
    // Message code of a known person's entry by the rules of the day.
    int judgeEntry(const Read &read, int personRow);
    // Allowed visits of today; the open ones are those without a recorded exit.
    static QString visitsStatement(const Read &read, int personId);
    static QList<Visit> readVisits(QSqlQuery &query);
    void closeForgottenVisits(const Read &read, int personId, int windowStart, const QList<Interval> &breaks,
                              QList<Visit> &visits);
    void exit(const Read &read);
    void noDoor(const Read &read);

    // Row of the card's person in the held personnel list, or -1.
    int personRow(const Read &read) const;
    void closeVisit(const QVariant &id, int personId, const QString &exitClock, int ellecikis);
    void record(const Read &read, int status, int messageCode);

    Tdatalar &m_datalar;
    RecordWriters &m_writers;
    const Clock &m_clock;
};
