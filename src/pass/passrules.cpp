#include "pass/passrules.h"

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
    int close = now;
    for (const Interval &b : breaks) {
        if (entry <= b.end && b.end < close)
            close = b.end;
        if (entry + extraMinutes < close)
            close = entry + extraMinutes;
    }
    return close;
}

WindowUse windowUse(const QList<Interval> &visits, const QList<Interval> &breaks)
{
    WindowUse use;
    for (Interval visit : visits) {
        bool insideBreak = false;
        for (const Interval &b : breaks) {
            if (visit.start >= b.end || visit.end <= b.start)
                continue;
            if (b.start <= visit.start && visit.end <= b.end) {
                insideBreak = true;
                break;
            }
            if (visit.start <= b.start && visit.end >= b.end)
                visit.end -= b.end - b.start;
            else if (visit.start <= b.start)
                visit.end = b.start;
            else
                visit.start = b.end;
        }
        if (insideBreak)
            continue;
        ++use.visits;
        use.minutes += visit.end - visit.start;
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
        return use.visits < limits.maxVisits ? 7 : 1;
    return use.minutes < limits.maxMinutes ? 7 : 2;
}
