#pragma once

#include "base/breaks.h"

#include <QList>

// The arithmetic of the pass decision, on minutes since midnight.

// Break test: both ends of a break belong to it.
bool duringBreak(int minute, const QList<Interval> &breaks);

// When the system closes a forgotten visit entered at entry, on a new entry
// at now: at the end of a break that ended since the entry, and, when the day
// has breaks at all, no later than extraMinutes after the entry.
int forgottenVisitClose(int entry, int now, const QList<Interval> &breaks, int extraMinutes);

struct WindowUse
{
    int visits = 0;
    int minutes = 0;
};

// Visits of a window with break time taken out: a visit inside a break does
// not count, the rest count once with their minutes outside breaks.
WindowUse windowUse(const QList<Interval> &visits, const QList<Interval> &breaks);

enum class RuleType { EntryCount, Duration };

struct RuleLimits
{
    RuleType type = RuleType::EntryCount;
    int maxVisits = 0;
    int maxMinutes = 0;
};

// Rule type 1 limits the number of visits; any other value the minutes.
RuleType ruleTypeOf(int tip);

// Message code of an entry judged by a rule: Granted when allowed,
// CountReached when the visits, MinutesReached when the minutes have reached
// the limit (see PassMessage).
int ruleMessage(const RuleLimits &limits, const WindowUse &use);
