#include "pdks/postingdate.h"

#include <algorithm>

namespace {

int wholeNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

int bordroalaniOf(const QString &text)
{
    return wholeNumber(text, 199);
}

int aktarilacakgunOf(const QString &text)
{
    const int gun = wholeNumber(text, 30);
    return gun > 31 ? 30 : gun;
}

QDate postingDate(QDate start, int gun)
{
    if (!start.isValid())
        return {};
    if (gun >= start.day())
        return QDate(start.year(), start.month(), std::min(gun, start.daysInMonth()));
    const QDate next = QDate(start.year(), start.month(), 1).addMonths(1);
    return next.addDays(std::min(gun, next.daysInMonth()) - 1);
}
