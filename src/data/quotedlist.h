#pragma once

#include <QString>
#include <QStringList>

class QSqlDriver;

// ('a','b'): the form in which a set of values follows the keyword "in" of a
// statement run on the connection of driver, a MySQL driver that is open.
// Each value is quoted as that connection's session reads literals under its
// current sql_mode, so no stored text can end its literal early. An empty
// set gives ("").
QString quotedList(const QSqlDriver &driver, const QStringList &values);

// Ids a statement's "in" holds at most: from 1,000 on, the server turns the
// list into a table joined on the first part of an index alone, which walks
// each person's whole history instead of the days asked for.
constexpr qsizetype idsPerStatement = 500;

// (1,2,3): ids after "in". Numbers need no quoting; an empty set gives
// (NULL), which matches no row, where ("") would match a 0.
QString idList(const QList<qlonglong> &ids);

// One text as a literal of the same form.
QString quotedText(const QSqlDriver &driver, const QString &value);
