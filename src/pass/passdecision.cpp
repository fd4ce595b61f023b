/*
 * Turns the facts found for a card read into the rows to store. decide dispatches on the door
 * direction. An entry judges a known person against group, plan, current rule and breaks. An exit
 * closes the last open visit or makes one up. A read without a door gets a movement row, plus a
 * pair when m_izinsizlerikaydet is set. It holds only its two settings, so equal facts always give
 * equal rows.
 */
#include "pass/passdecision.h"

#include "pass/passrules.h"
#include "terminal/passcodes.h"

namespace {

bool isAllowedEntry(int messageCode)
{
    // NoRuleNow and DuringBreak still let the person in. Every other code refuses.
    return messageCode == Granted || messageCode == NoRuleNow || messageCode == DuringBreak;
}

QTime timeOfMinute(int minute)
{
    // Minutes since midnight to a time: 90 gives 01:30.
    return QTime(0, 0).addSecs(60 * minute);
}

ReadRows::Movement movement(const CardRead &read, const CardFacts &facts, int status, int messageCode)
{
    return {read.terminal, status, read.cardNumber, facts.holderName, read.today, read.time, facts.doorId, messageCode};
}

ReadRows::Pair pair(const CardRead &read, const CardFacts &facts, qlonglong personId, int messageCode)
{
    ReadRows::Pair pair;
    pair.personId = personId;
    pair.cardNumber = read.cardNumber;
    pair.doorId = facts.doorId;
    pair.date = read.today;
    pair.messageCode = messageCode;
    return pair;
}

// ellecikis is 1 for a visit the system closes and 0 for a real exit read.
ReadRows::ClosedVisit closing(const CardFacts::Visit &visit, int exitMinute, int ellecikis)
{
    return {visit.id, visit.openedBy, exitMinute, ellecikis};
}

} // namespace

PassDecision::PassDecision(int ekcikissaat, bool izinsizlerikaydet)
    : m_ekcikissaat(ekcikissaat)
    , m_izinsizlerikaydet(izinsizlerikaydet)
{
}

ReadRows PassDecision::decide(const CardRead &read, const CardFacts &facts) const
{
    switch (facts.direction) {
    case CardFacts::Direction::Entry:
        // Each case returns; None and any other value fall through to noDoor.
        return entry(read, facts);
    case CardFacts::Direction::Exit:
        return exit(read, facts);
    case CardFacts::Direction::None:
        break;
    }
    return noDoor(read, facts);
}

ReadRows PassDecision::entry(const CardRead &read, const CardFacts &facts) const
{
    ReadRows rows;
    const std::optional<qlonglong> personId = facts.personId;
    // An unknown person is not judged and gets UnknownCard. rows.personId then falls back to
    // holderId.
    const int messageCode = personId ? judgeEntry(read, facts, rows) : UnknownCard;
    const bool allowed = isAllowedEntry(messageCode);
    rows.personId = personId.value_or(facts.holderId);
    rows.movement = movement(read, facts, allowed ? EntryAllowed : EntryRefused, messageCode);
    rows.pair = pair(read, facts, rows.personId, messageCode);
    rows.pair->entry = read.time;
    // girisIzin is 1 for an allowed entry and 0 for a refused one.
    rows.pair->girisIzin = allowed ? 1 : 0;
    return rows;
}

int PassDecision::judgeEntry(const CardRead &read, const CardFacts &facts, ReadRows &rows) const
{
    // The checks run in order and the first that fails decides. A missing current rule gives
    // NoRuleNow, which still admits.
    if (!facts.groupExists)
        return NoGroup;
    if (!facts.planned)
        return NoPlan;
    if (!facts.rule)
        return NoRuleNow;
    if (duringBreak(read.nowMinute, facts.breaks))
        return DuringBreak;

    const Kural &rule = *facts.rule;
    QList<Interval> inWindow;
    for (const CardFacts::Visit &visit : facts.visits) {
        std::optional<int> exitSecond = visit.exitSecond;
        // A visit entered in this window and never closed by an exit read is
        // closed now, and counts like any other.
        if (visit.open && visit.entrySecond && *visit.entrySecond >= rule.basla * 60
            && *visit.entrySecond <= read.nowMinute * 60) {
            // Entry at minute 600, now 700, ekcikissaat 60, with breaks: the close is
            // closeAtBreakEnd(600, 660, breaks). Without breaks it is 700.
            const int close = forgottenVisitClose(*visit.entrySecond / 60, read.nowMinute, facts.breaks, m_ekcikissaat);
            rows.closedVisits << closing(visit, close, 1);
            exitSecond = close * 60;
        }
        // Only visits whose exit, real or just assigned, lies within basla to bitis count. Integer
        // division truncates seconds to whole minutes, and a missing entry counts as minute 0.
        if (exitSecond && *exitSecond >= rule.basla * 60 && *exitSecond <= rule.bitis * 60)
            inWindow << Interval{visit.entrySecond.value_or(0) / 60, *exitSecond / 60};
    }
    // Break minutes come out of the window's use before it is compared with the rule's limits.
    return ruleMessage({ruleTypeOf(rule.tip), rule.girisSayisi, rule.sure}, windowUse(inWindow, facts.breaks));
}

ReadRows PassDecision::exit(const CardRead &read, const CardFacts &facts) const
{
    ReadRows rows;
    if (!facts.personId) {
        // An unknown card at an exit gets a movement row. The pair, with person -1 and girisIzin
        // -1, is added only when m_izinsizlerikaydet asks for it.
        rows.movement = movement(read, facts, ExitUnknownCard, UnknownCard);
        if (m_izinsizlerikaydet) {
            rows.pair = pair(read, facts, -1, UnknownCard);
            rows.pair->exit = read.time;
            rows.pair->girisIzin = -1;
            rows.pair->cikisvarmi = 1;
        }
        return rows;
    }

    rows.personId = *facts.personId;
    const CardFacts::Visit *lastOpen = nullptr;
    for (const CardFacts::Visit &visit : facts.visits) {
        // The last open visit in facts.visits order is the one closed; earlier open ones stay as
        // they are.
        if (visit.open)
            lastOpen = &visit;
    }
    if (lastOpen) {
        // Closed at the read's minute with ellecikis 0. No pair row is made.
        rows.closedVisits << closing(*lastOpen, read.nowMinute, 0);
        rows.movement = movement(read, facts, ExitAccepted, Granted);
        return rows;
    }

    // No open entry: the exit is still accepted with NoEntryFound, and a whole visit is made up
    // with both ends flagged ellegiris and ellecikis.
    rows.movement = movement(read, facts, ExitAccepted, NoEntryFound);
    rows.pair = pair(read, facts, rows.personId, NoEntryFound);
    // A made-up visit never starts before the day it belongs to.
    rows.pair->entry = timeOfMinute(std::max(0, read.nowMinute - m_ekcikissaat));
    rows.pair->exit = read.time;
    rows.pair->girisIzin = 1;
    rows.pair->cikisvarmi = 1;
    rows.pair->ellegiris = 1;
    rows.pair->ellecikis = 1;
    return rows;
}

ReadRows PassDecision::noDoor(const CardRead &read, const CardFacts &facts) const
{
    ReadRows rows;
    rows.movement = movement(read, facts, NoDoor, UnknownTerminal);
    if (m_izinsizlerikaydet) {
        rows.personId = facts.holderId;
        rows.pair = pair(read, facts, facts.holderId, UnknownTerminal);
        // A door id of -1 marks the pair as having no door.
        rows.pair->doorId = -1;
        rows.pair->exit = read.time;
    }
    return rows;
}
