/*
 * Pure minute arithmetic for the pass decision: break tests, when a forgotten visit closes, how
 * much of a rule window visits used, and which message a rule gives.
 */
#include "pass/passrules.h"

#include "terminal/passcodes.h"

#include <algorithm>

bool duringBreak(int minute, const QList<Interval> &breaks)
{
    for (const Interval &b : breaks) {
        if (b.start <= minute && minute <= b.end)
            return true;
    }
    return false;
}

int forgottenVisitClose(int entry, int now, const QList<Interval> &breaks, int extraMinutes)
{
    if (breaks.isEmpty())
        return now;
    // Entry 600, now 700, extraMinutes 60: closeAtBreakEnd(600, 660, breaks).
    return closeAtBreakEnd(entry, std::min(now, entry + extraMinutes), breaks);
}

WindowUse windowUse(const QList<Interval> &visits, const QList<Interval> &breaks)
{
    WindowUse use;
    for (const Interval &visit : visits) {
        // A nullopt from minutesOutsideBreaks drops the visit from both counts.
        if (const std::optional<int> minutes = minutesOutsideBreaks(visit, breaks)) {
            ++use.visits;
            use.minutes += *minutes;
        }
    }
    return use;
}

RuleType ruleTypeOf(int tip)
{
    return tip == 1 ? RuleType::EntryCount : RuleType::Duration;
}

int ruleMessage(const RuleLimits &limits, const WindowUse &use)
{
    if (limits.type == RuleType::EntryCount)
        return use.visits < limits.maxVisits ? Granted : CountReached;
    return use.minutes < limits.maxMinutes ? Granted : MinutesReached;
}
