#include "data/quotedlist.h"

#include <QSqlDriver>
#include <QSqlField>

// The driver quotes a text by doubling its backslashes whatever the
// session's sql_mode, which breaks under NO_BACKSLASH_ESCAPES. Bytes it
// escapes through the client library, which follows the mode that the
// server last reported for the session.
QString quotedText(const QSqlDriver &driver, const QString &value)
{
    QSqlField field(QStringLiteral("value"), QMetaType(QMetaType::QByteArray));
    field.setValue(value.toUtf8());
    return driver.formatValue(field);
}

QString quotedList(const QSqlDriver &driver, const QStringList &values)
{
    if (values.isEmpty())
        return QStringLiteral("(\"\")");
    QStringList literals;
    literals.reserve(values.size());
    for (const QString &value : values)
        literals << quotedText(driver, value);
    return u'(' + literals.join(u',') + u')';
}

QString idList(const QList<qlonglong> &ids)
{
    if (ids.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const qlonglong id : ids)
        numbers << QString::number(id);
    return u'(' + numbers.join(u',') + u')';
}
