#pragma once

#include "deductions/qraporlayouts.h"

#include <QDate>
#include <QSqlDatabase>

// The two queries of the report form. Both throw DatabaseError when a
// statement fails.

// The persons query over idList, a quoted list (every person when empty),
// in card-number order, with the company, department, section and working
// group texts looked up; a code without its row gives an empty text.
QList<ReportPerson> reportPersons(const QSqlDatabase &baglanti, const QString &idList);

// The results query over the days from to to, per person in the order the
// computation stored them.
ReportResults reportResults(const QSqlDatabase &baglanti, QDate from, QDate to);
