#pragma once

#include "pass/passrules.h"
#include "pass/recordwriters.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

class Clock;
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
        int fallbackPersonId = -1;
    };
    enum class Direction { None, Entry, Exit };

    Direction findDoor(Read &read);
    void entry(const Read &read);
    // Message code of a known person's entry by the rules of the day.
    int judgeEntry(const Read &read, int personId);
    void closeForgottenVisits(const Read &read, int personId, int windowStart, const QList<Interval> &breaks);
    QList<Interval> visitsOfWindow(const Read &read, int personId, int windowStart, int windowEnd);
    void exit(const Read &read);
    void closeOpenVisit(const QVariant &id, const QString &exitClock);
    void noDoor(const Read &read);

    bool locatePerson(const Read &read);
    QVariant firstValue(const QString &sql, int column = 0);
    void record(const Read &read, int status, int messageCode);

    Tdatalar &m_datalar;
    RecordWriters &m_writers;
    const Clock &m_clock;
};
