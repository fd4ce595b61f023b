/*
 * Holds a copy of the tables and answers card reads from indexes built once in the constructor.
 * Persons are indexed by exact card text and by numeric key, terminals by number, doors by
 * terminal, plans by group and date with the latest plan per group, and special rules and visits
 * by person and day. factsFor reads these indexes. apply changes only the held visits, so later
 * reads see what earlier reads did. After indexing, only the person list is kept, because the two
 * person indexes store positions into it.
 */
#include "pass/heldday.h"

#include "pass/fonksiyonlar.h"
#include "terminal/frames.h"

namespace {

// A visit matches by stored id or by the read number that opened it, with zero meaning unknown on
// either side. A visit added with id 0 and read 42 is therefore found again by 42 once its row has
// an id.
bool sameVisit(const CardFacts::Visit &a, qlonglong id, qint64 openedBy)
{
    return (id != 0 && a.id == id) || (openedBy != 0 && a.openedBy == openedBy);
}

} // namespace

HeldDay::HeldDay(Tables tables)
    : m_tables(std::move(tables))
{
    // The first person of equal texts or equal numeric keys wins, so duplicates later in the list
    // are reachable only through the list itself.
    for (qsizetype i = 0; i < m_tables.persons.size(); ++i) {
        const Person &person = m_tables.persons.at(i);
        // The first of equal texts or numbers, as a search meets them.
        if (!m_byText.contains(person.kartno))
            m_byText.insert(person.kartno, i);
        // Texts that stand for fractions give an empty key and are never indexed by number.
        const QString number = numericCardKey(person.kartno);
        if (!number.isEmpty() && !m_byNumber.contains(number))
            m_byNumber.insert(number, i);
    }
    for (const Terminal &terminal : std::as_const(m_tables.terminals)) {
        // On a repeated terminal number the first terminal's id wins.
        if (!m_terminalByNumber.contains(terminal.cihazno))
            m_terminalByNumber.insert(terminal.cihazno, terminal.id);
    }
    for (const Door &door : std::as_const(m_tables.doors)) {
        // A terminal named by several doors maps to the first door in table order, separately for
        // entry and exit.
        if (door.entryTerminal && !m_entryDoor.contains(*door.entryTerminal))
            m_entryDoor.insert(*door.entryTerminal, door.id);
        if (door.exitTerminal && !m_exitDoor.contains(*door.exitTerminal))
            m_exitDoor.insert(*door.exitTerminal, door.id);
    }
    for (const Plan &plan : std::as_const(m_tables.plans)) {
        // The first plan per group and date wins. m_lastPlans keeps the latest-dated plan of the
        // group, and the first one when dates are equal.
        if (!m_plans.contains({plan.group, plan.date}))
            m_plans.insert({plan.group, plan.date}, plan.dayType);
        const auto last = m_lastPlans.constFind(plan.group);
        if (last == m_lastPlans.cend() || last->date < plan.date)
            m_lastPlans.insert(plan.group, plan);
    }
    for (const Special &special : std::as_const(m_tables.specials))
        m_specials[{special.person, special.date}] << special.rule;
    for (const StoredVisit &stored : std::as_const(m_tables.visits))
        m_visits[{stored.person, stored.date}] << stored.visit;
    // The indexes hold what the lists said; only persons stay listed.
    m_tables.plans.clear();
    m_tables.specials.clear();
    m_tables.visits.clear();
}

std::optional<int> HeldDay::dayTypeOf(qlonglong group, const QDate &date, bool pastTrust) const
{
    // An exact plan for the day always wins. The group's latest plan stands in only when pastTrust
    // is set.
    const auto plan = m_plans.constFind({group, date});
    if (plan != m_plans.cend())
        return *plan;
    const auto last = m_lastPlans.constFind(group);
    if (pastTrust && last != m_lastPlans.cend())
        return last->dayType;
    return std::nullopt;
}

CardFacts HeldDay::factsFor(const CardRead &read, bool pastTrust) const
{
    CardFacts facts;
    const qlonglong terminalId = m_terminalByNumber.value(read.terminal, 0);
    // Exit is tried first, so a terminal that is both one door's exit and another's entry acts as
    // the exit. An unknown terminal number looks up id 0.
    if (const auto exitDoor = m_exitDoor.constFind(terminalId); exitDoor != m_exitDoor.cend()) {
        facts.direction = CardFacts::Direction::Exit;
        facts.doorId = int(*exitDoor);
    } else if (const auto entryDoor = m_entryDoor.constFind(terminalId); entryDoor != m_entryDoor.cend()) {
        facts.direction = CardFacts::Direction::Entry;
        facts.doorId = int(*entryDoor);
    }

    // The read's number as shortest decimal text meets the numericCardKey keys: card 123456 finds
    // a person stored as "0000123456".
    if (const auto holder = m_byNumber.constFind(QString::number(read.cardNumber)); holder != m_byNumber.cend()) {
        const Person &person = m_tables.persons.at(*holder);
        facts.holderId = person.id;
        facts.holderName = person.name;
    } else {
        facts.holderName = QStringLiteral("Tanımsız Kart");
    }

    // With no exact text match, the facts keep no person, no group, no plan and no visits.
    const auto found = m_byText.constFind(read.kartno);
    if (found == m_byText.cend())
        return facts;
    const Person &person = m_tables.persons.at(*found);
    facts.personId = person.id;
    facts.groupExists = person.group && m_tables.groups.contains(*person.group);
    const std::optional<int> dayType = person.group ? dayTypeOf(*person.group, read.today, pastTrust) : std::nullopt;
    facts.planned = dayType.has_value();
    if (dayType) {
        const GunTipi tipi = m_tables.dayTypes.value(*dayType);
        if (const Kural *rule = kuralAt(tipi.kurallar, read.nowMinute)) {
            facts.rule = *rule;
            // A special plan counts only where the day type has a rule for the moment.
            if (const Kural *special = kuralAt(m_specials.value({person.id, read.today}), read.nowMinute))
                facts.rule = *special;
        }
        // The breaks come from the day type even when no rule covers the moment.
        facts.breaks = tipi.molalar;
    }
    facts.visits = m_visits.value({person.id, read.today});
    return facts;
}

void HeldDay::apply(const ReadRows &rows, qlonglong pairId, qint64 readNo)
{
    // A read without a person changes nothing.
    if (rows.personId < 0)
        return;
    QList<CardFacts::Visit> &visits = m_visits[{rows.personId, rows.movement.date}];
    // Every held visit matching a closed one is marked closed at its exit minute.
    for (const ReadRows::ClosedVisit &closed : rows.closedVisits) {
        for (CardFacts::Visit &visit : visits) {
            if (sameVisit(visit, closed.id, closed.openedBy)) {
                visit.exitSecond = closed.exitMinute * 60;
                visit.open = false;
            }
        }
    }
    // Only an allowed pair with a person adds a visit, and only when no visit with its id or read
    // number is held yet, which makes a second apply a no-op.
    if (!rows.pair || rows.pair->girisIzin != 1 || rows.pair->personId < 0)
        return;
    for (const CardFacts::Visit &visit : std::as_const(visits)) {
        if (sameVisit(visit, pairId, readNo))
            return;
    }
    // Seconds are dropped: 08:30:45 becomes (8·60 + 30)·60 = 30600.
    const auto secondOf = [](const std::optional<QTime> &time) -> std::optional<int> {
        if (!time)
            return std::nullopt;
        return (time->hour() * 60 + time->minute()) * 60;
    };
    visits << CardFacts::Visit{pairId, secondOf(rows.pair->entry), secondOf(rows.pair->exit),
                               rows.pair->cikisvarmi == 0, readNo};
}
