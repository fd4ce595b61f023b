/*
 * Interval arithmetic on minutes since midnight: trimming a visit by the breaks it overlaps, and
 * choosing where an open visit is closed.
 */
#include "base/breaks.h"

std::optional<int> minutesOutsideBreaks(Interval visit, const QList<Interval> &breaks)
{
    for (const Interval &b : breaks) {
        if (visit.start >= b.end || visit.end <= b.start)
            continue;
        if (b.start <= visit.start && visit.end <= b.end)
            return std::nullopt;
        // A break inside the visit shortens it by its length; one over an edge cuts the visit
        // there. Example: visit 600–720 with break 660–690 keeps 90 minutes.
        if (visit.start <= b.start && visit.end >= b.end)
            visit.end -= b.end - b.start;
        else if (visit.start <= b.start)
            visit.end = b.start;
        else
            visit.start = b.end;
    }
    return visit.end - visit.start;
}

int closeAtBreakEnd(int entry, int latest, const QList<Interval> &breaks)
{
    int close = latest;
    for (const Interval &b : breaks) {
        // The earliest qualifying break end below latest wins, whatever the list order.
        if (entry <= b.end && b.end < close)
            close = b.end;
    }
    return close;
}
