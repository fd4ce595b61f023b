/*
 * Keeps cells from being read as formulas, and quotes CSV fields.
 */
#include "base/csvfield.h"

#include <QRegularExpression>

QString inertCell(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    // "-12" matches number and stays as it is; "-x" gets an apostrophe; an empty text is returned
    // unchanged.
    if (text.isEmpty() || !QStringView(u"=+-@\t\r").contains(text.front()) || number.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

QString csvField(const QString &text)
{
    QString field = inertCell(text);
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    // Example: a"b becomes "a""b".
    return u'"' + field.replace(u'"', QLatin1String("\"\"")) + u'"';
}
