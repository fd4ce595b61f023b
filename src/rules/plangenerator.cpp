/*
 * Maps dates to a Monday-first weekday index and expands a date range into one PlanDay per date,
 * each carrying its weekday's entry from the WeekPlan.
 */
#include "rules/plangenerator.h"

int weekdayIndex(QDate date)
{
    const qint64 dayNumber = QDate(1899, 12, 30).daysTo(date);
    // Days before day 0 count backwards; the weekday still runs forwards.
    return int(((dayNumber + 5) % 7 + 7) % 7);
}

QList<PlanDay> planDays(QDate first, QDate last, const WeekPlan &week)
{
    QList<PlanDay> days;
    // Equal dates also return nothing, so a range of a single day yields an empty list.
    if (!first.isValid() || !last.isValid() || first >= last)
        return days;
    days.reserve(first.daysTo(last) + 1);
    for (QDate date = first; date <= last; date = date.addDays(1))
        days.append({date, week.at(weekdayIndex(date))});
    return days;
}
