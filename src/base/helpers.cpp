/*
 * Turns minute counts, times, numbers and dates into the texts the system puts into SQL and TIME
 * columns, and reads integers, tokens and TIME values back into minutes and seconds.
 */
#include "base/helpers.h"

#include <algorithm>
#include <cmath>

namespace {
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}
} // namespace

int minutesOfDay(QTime time)
{
    return time.hour() * 60 + time.minute();
}

QString clockText(int minutes)
{
    // The double modulo brings negative counts into the day too: -30 gives 1410, "23:30:00"; 1510
    // gives 70, "01:10:00".
    const int withinDay = ((minutes % minutesPerDay) + minutesPerDay) % minutesPerDay;
    return twoDigits(withinDay / 60) + u':' + twoDigits(withinDay % 60) + QLatin1String(":00");
}

QString durationText(int minutes)
{
    // rightJustified never cuts, so hours past 99 keep all their digits: 50400 minutes clamp to
    // 50339, "838:59:00".
    const int kept = std::clamp(minutes, 0, timeColumnMinutes);
    return twoDigits(kept / 60) + u':' + twoDigits(kept % 60) + QLatin1String(":00");
}

QString saatmetni(QTime time)
{
    return clockText(minutesOfDay(time));
}

QString sayimetni(int width, double value)
{
    // Truncation goes toward zero. Examples: sayimetni(4, 12345.9) gives "2345", and sayimetni(4,
    // 12) gives "0012".
    QString text = QString::number(static_cast<qint64>(std::trunc(value)));
    if (text.size() < width)
        return text.rightJustified(width, u'0');
    return text.right(width);
}

QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

QString tarihBetween(QDate from, QDate to)
{
    return QStringLiteral(" (tarih between \"") + SqlDate(from) + QStringLiteral("\" and \"") + SqlDate(to)
        + QStringLiteral("\")");
}

QString SqlDate(QDate date)
{
    return QString::asprintf("%d-%d-%d", date.year(), date.month(), date.day());
}

QString GetToken(const QString &text, const QString &delimiter, int n)
{
    if (text.isEmpty())
        return {};
    // Empty fields are kept: "a,,b" has three tokens, and token 1 is empty.
    const QStringList fields = text.split(delimiter);
    return n >= 0 && n < fields.size() ? fields.at(n) : QString();
}

int TokenCount(const QString &text, const QString &delimiter)
{
    return text.isEmpty() ? 0 : int(text.split(delimiter).size());
}

std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    // Base-10 toInt fails on any other character and on values beyond int, both giving nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> secondsOf(const QVariant &timeValue)
{
    if (timeValue.isNull())
        return std::nullopt;
    // Seconds come from the third colon field: "1:02:03" gives 62 minutes, 3723 seconds.
    return minutesOf(timeValue) * 60 + timeValue.toString().section(u':', 2, 2).toInt();
}

int minutesOf(const QVariant &timeValue)
{
    if (timeValue.isNull())
        return 0;
    // Text is read as hours and minutes with any number of hours, so durations pass: "25:10:00"
    // gives 1510.
    if (timeValue.metaType().id() == QMetaType::QTime)
        return minutesOfDay(timeValue.toTime());
    const QString text = timeValue.toString().trimmed();
    // The sign is taken off first so that it covers hours and minutes alike: "-1:30" gives -90,
    // not -30.
    const bool negative = text.startsWith(u'-');
    const QStringList parts = (negative ? text.mid(1) : text).split(u':');
    const int minutes = parts.value(0).toInt() * 60 + parts.value(1).toInt();
    return negative ? -minutes : minutes;
}
