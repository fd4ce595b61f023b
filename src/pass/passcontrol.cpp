#include "pass/passcontrol.h"

#include "base/clock.h"
#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "pass/fonksiyonlar.h"
#include "pass/passcodes.h"
#include "terminal/frames.h"

namespace {

bool isAllowedEntry(int messageCode)
{
    return messageCode == Granted || messageCode == NoRuleNow || messageCode == DuringBreak;
}

QTime timeOfMinute(int minute)
{
    return QTime(0, 0).addSecs(60 * minute);
}

} // namespace

PassControl::PassControl(DoorConnection &door, const RoadSettings &settings, RecordWriters &writers, const Clock &clock)
    : m_door(door)
    , m_query(door.baglanti())
    , m_ekcikissaat(settings.ekcikissaat)
    , m_izinsizlerikaydet(settings.izinsizlerikaydet)
    , m_writers(writers)
    , m_clock(clock)
{
    learnHolders();
}

void PassControl::learnHolders()
{
    // Without the table now, every read searches until it learns.
    if (!m_query.exec(QStringLiteral("select id, kartno from personel_kartlari order by kartno")))
        return;
    while (m_query.next()) {
        bool numeric = false;
        const qint32 card = numericCardKey(m_query.value(1).toString()).toInt(&numeric);
        if (numeric && !m_holders.contains(card))
            m_holders.insert(card, m_query.value(0).toLongLong());
    }
}

void PassControl::gecisdenetle(const QByteArray &frame)
{
    for (int attempt = 1;; ++attempt) {
        try {
            decide(frame);
            return;
        } catch (const DatabaseError &error) {
            // The read's transaction, opened by the look-up, is left open by
            // any failure and ended here; a lost connection has none left.
            if (!error.connectionLost())
                m_query.exec(QStringLiteral("rollback"));
            if (!error.worthRetrying() || attempt == 2)
                throw;
        }
    }
}

void PassControl::decide(const QByteArray &frame)
{
    const QDateTime moment = m_clock.now();
    Read read;
    read.terminal = quint8(frame.at(0));
    read.cardNumber = Frame::cardNumber(frame);
    read.today = moment.date();
    read.now = moment.time();
    read.nowMinute = minutesOfDay(read.now);
    read.line = m_door.tablesKnowLines() ? m_door.line() : 0;
    read.facts = lookUpCard(m_query, read, holderHint(read.cardNumber));
    rememberHolder(read.cardNumber, read.facts);

    switch (read.facts.direction) {
    case CardFacts::Direction::Entry:
        m_writers.store(entry(read));
        break;
    case CardFacts::Direction::Exit:
        m_writers.store(exit(read));
        break;
    case CardFacts::Direction::None:
        m_writers.store(noDoor(read));
        break;
    }
}

std::optional<qlonglong> PassControl::holderHint(qint32 cardNumber) const
{
    const auto holder = m_holders.constFind(cardNumber);
    if (holder == m_holders.cend())
        return std::nullopt;
    return *holder;
}

void PassControl::rememberHolder(qint32 cardNumber, const CardFacts &facts)
{
    if (facts.holderId >= 0)
        m_holders.insert(cardNumber, facts.holderId);
    else
        m_holders.remove(cardNumber);
}

ReadRows::Movement PassControl::movement(const Read &read, int status, int messageCode)
{
    return {read.terminal, status,   read.cardNumber,   read.facts.holderName,
            read.today,    read.now, read.facts.doorId, messageCode};
}

ReadRows::Pair PassControl::pair(const Read &read, qlonglong personId, int messageCode)
{
    ReadRows::Pair pair;
    pair.personId = personId;
    pair.cardNumber = read.cardNumber;
    pair.doorId = read.facts.doorId;
    pair.date = read.today;
    pair.messageCode = messageCode;
    return pair;
}

ReadRows PassControl::entry(const Read &read) const
{
    ReadRows rows;
    const std::optional<qlonglong> personId = read.facts.personId;
    const int messageCode = personId ? judgeEntry(read, rows) : UnknownCard;
    const bool allowed = isAllowedEntry(messageCode);
    rows.personId = personId.value_or(read.facts.holderId);
    rows.movement = movement(read, allowed ? EntryAllowed : EntryRefused, messageCode);
    rows.pair = pair(read, rows.personId, messageCode);
    rows.pair->entry = read.now;
    rows.pair->girisIzin = allowed ? 1 : 0;
    return rows;
}

int PassControl::judgeEntry(const Read &read, ReadRows &rows) const
{
    const CardFacts &facts = read.facts;
    if (!facts.groupExists)
        return NoGroup;
    if (!facts.planned)
        return NoPlan;
    if (!facts.rule)
        return NoRuleNow;
    if (duringBreak(read.nowMinute, facts.breaks))
        return DuringBreak;

    const CardFacts::Rule &rule = *facts.rule;
    QList<Interval> inWindow;
    for (const CardFacts::Visit &visit : facts.visits) {
        std::optional<int> exitSecond = visit.exitSecond;
        // A visit entered in this window and never closed by an exit read is
        // closed now, and counts like any other.
        if (visit.open && visit.entrySecond && *visit.entrySecond >= rule.windowStart * 60
            && *visit.entrySecond <= read.nowMinute * 60) {
            const int close = forgottenVisitClose(*visit.entrySecond / 60, read.nowMinute, facts.breaks, m_ekcikissaat);
            rows.closedVisits << ReadRows::ClosedVisit{visit.id, close, 1};
            exitSecond = close * 60;
        }
        if (exitSecond && *exitSecond >= rule.windowStart * 60 && *exitSecond <= rule.windowEnd * 60)
            inWindow << Interval{visit.entrySecond.value_or(0) / 60, *exitSecond / 60};
    }
    return ruleMessage({ruleTypeOf(rule.tip), rule.maxVisits, rule.maxMinutes}, windowUse(inWindow, facts.breaks));
}

ReadRows PassControl::exit(const Read &read) const
{
    ReadRows rows;
    if (!read.facts.personId) {
        rows.movement = movement(read, ExitUnknownCard, UnknownCard);
        if (m_izinsizlerikaydet) {
            rows.pair = pair(read, -1, UnknownCard);
            rows.pair->exit = read.now;
            rows.pair->girisIzin = -1;
            rows.pair->cikisvarmi = 1;
        }
        return rows;
    }

    rows.personId = *read.facts.personId;
    std::optional<qlonglong> lastOpen;
    for (const CardFacts::Visit &visit : read.facts.visits) {
        if (visit.open)
            lastOpen = visit.id;
    }
    if (lastOpen) {
        rows.closedVisits << ReadRows::ClosedVisit{*lastOpen, read.nowMinute, 0};
        rows.movement = movement(read, ExitAccepted, Granted);
        return rows;
    }

    rows.movement = movement(read, ExitAccepted, NoEntryFound);
    rows.pair = pair(read, rows.personId, NoEntryFound);
    // A made-up visit never starts before the day it belongs to.
    rows.pair->entry = timeOfMinute(std::max(0, read.nowMinute - m_ekcikissaat));
    rows.pair->exit = read.now;
    rows.pair->girisIzin = 1;
    rows.pair->cikisvarmi = 1;
    rows.pair->ellegiris = 1;
    rows.pair->ellecikis = 1;
    return rows;
}

ReadRows PassControl::noDoor(const Read &read) const
{
    ReadRows rows;
    rows.movement = movement(read, NoDoor, UnknownTerminal);
    if (m_izinsizlerikaydet) {
        rows.personId = read.facts.holderId;
        rows.pair = pair(read, read.facts.holderId, UnknownTerminal);
        rows.pair->doorId = -1;
        rows.pair->exit = read.now;
    }
    return rows;
}
