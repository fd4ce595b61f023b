/*
 * Reads the two transfer settings and works out the posting date from the start of the period.
 */
#include "pdks/postingdate.h"

#include "data/settings.h"

#include <algorithm>

int bordroalaniOf(const QString &text)
{
    return Settings::wholeNumber(Settings::bordroalani, text);
}

int aktarilacakgunOf(const QString &text)
{
    return Settings::wholeNumber(Settings::aktarilacakgun, text);
}

QDate postingDate(QDate start, int gun)
{
    if (!start.isValid())
        return {};
    // Example: gun 10 with a start on the 15th is before the start, so it falls to the 10th of the
    // next month; gun 31 with a start on the 5th of a 30-day month gives the 30th.
    if (gun >= start.day())
        return QDate(start.year(), start.month(), std::min(gun, start.daysInMonth()));
    const QDate next = QDate(start.year(), start.month(), 1).addMonths(1);
    return next.addDays(std::min(gun, next.daysInMonth()) - 1);
}
