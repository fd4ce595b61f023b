#pragma once

#include <QDate>
#include <QString>

// The payroll field that receives the transferred deductions, as the
// settings file holds it: text that is not a whole number from 1 counts as
// 199.
int bordroalaniOf(const QString &text);

// The day of the month on which transferred deductions are dated, as the
// settings file holds it: text that is not a whole number from 1 to 31
// counts as 30, so a transfer is never dated outside its period.
int aktarilacakgunOf(const QString &text);

// The one date under which a transfer starting on `start` books its rows:
// day `gun` of the start's month when that day is not before the start,
// otherwise day `gun` of the next month; a month shorter than `gun` gives
// its last day (gun 0 gives the last day of the start's month). Invalid
// when start is.
QDate postingDate(QDate start, int gun);
