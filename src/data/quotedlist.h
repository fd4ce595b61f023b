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

// One text as a literal of the same form.
QString quotedText(const QSqlDriver &driver, const QString &value);
