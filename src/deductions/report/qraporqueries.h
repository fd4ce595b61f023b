#pragma once

#include "deductions/report/qraporlayouts.h"

#include <QDate>
#include <QSqlDatabase>

// The two queries of the report form. Both throw DatabaseError when a
// statement fails.

// The persons query over personel_kartlari ids, in card-number order, with the company, department, section and working
// group texts looked up; a code without its row gives an empty text.
QList<ReportPerson> reportPersons(const QSqlDatabase &baglanti, const QList<qlonglong> &ids);

// The results of persons over the days from to to, per person in the order
// the computation stored them. Only those persons' rows of those days are
// read, so the cost follows the report, not the years of history.
ReportResults reportResults(const QSqlDatabase &baglanti, const QList<ReportPerson> &persons, QDate from, QDate to);
