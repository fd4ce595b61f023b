#pragma once

#include "base/guntipi.h"
#include "data/readrows.h"
#include "pass/cardfacts.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

// What the card road holds of the tables to decide its line's reads while
// the database does not answer: who holds which card, the line's terminals
// and the doors, the groups, plans, special plans, rules and breaks of today
// and tomorrow, and everybody's visits of those days from every line. It
// tells the facts of a read as the committed tables would.
class HeldDay
{
public:
    struct Person
    {
        qlonglong id = 0;
        QString kartno;
        QString name;
        std::optional<qlonglong> group;
    };
    struct Terminal
    {
        qlonglong id = 0;
        int cihazno = 0;
    };
    struct Door
    {
        qlonglong id = 0;
        std::optional<qlonglong> entryTerminal;
        std::optional<qlonglong> exitTerminal;
    };
    struct Plan
    {
        qlonglong group = 0;
        QDate date;
        int dayType = 0;
    };
    struct Special
    {
        qlonglong person = 0;
        QDate date;
        Kural rule;
    };
    struct StoredVisit
    {
        qlonglong person = 0;
        QDate date;
        CardFacts::Visit visit;
    };

    // The rows as read, each list in the order the tables give them.
    struct Tables
    {
        QDateTime readAt;
        QList<Person> persons; // in the order a search by number meets them
        QList<Terminal> terminals;
        QList<Door> doors;
        QSet<qlonglong> groups;
        QList<Plan> plans;
        QHash<int, GunTipi> dayTypes;
        QList<Special> specials;
        QList<StoredVisit> visits; // allowed ones only
        // The doors' change number the rows were read at; none where the
        // database keeps none.
        std::optional<qint64> ruleVersion;
    };

    HeldDay() = default;
    explicit HeldDay(Tables tables);

    bool isEmpty() const { return !m_tables.readAt.isValid(); }
    QDateTime readAt() const { return m_tables.readAt; }
    std::optional<qint64> ruleVersion() const { return m_tables.ruleVersion; }

    // pastTrust: the copy is older than it may be trusted for; a person
    // whose day it does not hold is then judged by the last plan it holds
    // for the group.
    CardFacts factsFor(const CardRead &read, bool pastTrust = false) const;

    // What a read of this road did, stored under pairId (0 while not
    // stored) and read number readNo. Doing it twice does it once.
    void apply(const ReadRows &rows, qlonglong pairId, qint64 readNo);

private:
    using PersonDay = std::pair<qlonglong, QDate>;
    std::optional<int> dayTypeOf(qlonglong group, const QDate &date, bool pastTrust) const;

    Tables m_tables;
    QHash<QString, qsizetype> m_byText;
    QHash<QString, qsizetype> m_byNumber;
    QHash<int, qlonglong> m_terminalByNumber;
    QHash<qlonglong, qlonglong> m_entryDoor;
    QHash<qlonglong, qlonglong> m_exitDoor;
    QHash<std::pair<qlonglong, QDate>, int> m_plans;
    QHash<qlonglong, Plan> m_lastPlans;
    QHash<PersonDay, QList<Kural>> m_specials;
    QHash<PersonDay, QList<CardFacts::Visit>> m_visits;
};
