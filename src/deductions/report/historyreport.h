#pragma once

#include "data/changehistory.h"
#include "deductions/report/reportlayout.h"

// The change history as a report, so that it prints and saves in every
// format the reports do.
ReportLayout historyReport(const QList<ChangeHistory::Change> &changes, QDate from, QDate to);

// The columns' captions, and a change's texts under them, in the report and
// the window alike. The last column is who made the change: the program's
// user at its PC and the program, where the program told them.
QStringList historyCaptions();
QStringList historyRow(const ChangeHistory::Change &change);
