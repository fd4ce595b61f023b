#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

// Text and time helpers shared by every subsystem. Times of day and durations
// are computed with as whole minutes since midnight; seconds are dropped.

inline constexpr int minutesPerDay = 24 * 60;

int minutesOfDay(QTime time);

// hh:mm:00 of a minute count; only the part below one day is kept, so the
// result always fits a TIME column holding a time of day.
QString clockText(int minutes);

// Most minutes a TIME column holds: 838:59.
inline constexpr int timeColumnMinutes = 838 * 60 + 59;

// hh:mm:00 of a duration with all its hours (1510 minutes: "25:10:00"), for
// TIME columns holding durations, totals over many days among them. Below 0
// reads 0; beyond what a TIME column holds reads that most.
QString durationText(int minutes);

// hh:mm:00 of a time of day: compared with TIME columns in SQL, so a window
// that ends at 14:07 still contains every moment of that minute.
QString saatmetni(QTime time);

// Decimal text of the integer part of value (toward zero), padded with zeros
// on the left or cut to its rightmost width characters. The card text is
// sayimetni(10, card number).
QString sayimetni(int width, double value);

// value in double quotes: a text value inside an SQL text built by the
// system from values it made itself (numbers, dates, clock and card texts).
QString quoted(const QString &value);

// Year-month-day without zero padding (2007-3-5): the date form of every
// SQL condition on a date column.
QString SqlDate(QDate date);
// ` (tarih between "from" and "to")`: the days of a range, both included,
// as the statements over dated rows ask for them.
QString tarihBetween(QDate from, QDate to);

// Field n (from 0) of text split at delimiter; empty when n is out of range.
QString GetToken(const QString &text, const QString &delimiter, int n);

// Number of fields of text split at delimiter; an empty text has none.
int TokenCount(const QString &text, const QString &delimiter);

// A whole number written in decimal, with an optional sign and surrounding
// blanks; nothing for any other text.
std::optional<int> toInteger(const QString &text);

// Minutes of a TIME value as the database hands it over (a time or its
// text "h:mm:ss", durations included); an empty value counts as 0.
int minutesOf(const QVariant &timeValue);
// Seconds of such a TIME value; nothing for an empty one.
std::optional<int> secondsOf(const QVariant &timeValue);
