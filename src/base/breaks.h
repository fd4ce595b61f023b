#pragma once

#include <QList>

#include <optional>

// Break arithmetic shared by the pass decision and the deductions, on minutes
// since midnight.

struct Interval
{
    int start = 0;
    int end = 0;
};

// A break of a day type.
using Mola = Interval;

// The minutes of a visit outside the breaks, each break seeing the visit as
// the breaks before it left it; nothing when the visit lies inside a break.
std::optional<int> minutesOutsideBreaks(Interval visit, const QList<Interval> &breaks);

// Where an open visit entered at entry ends: at the end of the first break
// ending at or after the entry, and no later than latest.
int closeAtBreakEnd(int entry, int latest, const QList<Interval> &breaks);
