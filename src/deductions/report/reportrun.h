#pragma once

#include "deductions/deductionrun.h"
#include "deductions/report/reportkind.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class Messages;

// The report run shared by the report window and the scheduled run: the
// checks of the request, then, for the deduction reports, the recomputation
// of the chosen persons over the chosen days. The caller shows the report.
class ReportRun
{
public:
    using Progress = std::function<void(int done, int total)>;

    // The run's own statements go to connection; deductions recomputes.
    ReportRun(const QSqlDatabase &connection, const DeductionRun &deductions, Messages &messages);

    // Every person's id, in the order the table returns them. Throws
    // DatabaseError.
    QList<qlonglong> everyone() const;

    // Warns (title "UYARI") and returns false when no choice was made or,
    // for the deduction reports, a day is missing; returns false without a
    // word when the days are reversed. A choice of nobody passes: its
    // report is empty. Nothing is touched.
    bool check(ReportKind kind, const std::optional<QList<qlonglong>> &personIds, QDate from, QDate to) const;

    // The deduction reports replace the chosen persons' results and totals
    // of the days; the personnel list changes nothing. progress(done, total)
    // follows the persons. Throws DatabaseError.
    void compute(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to,
                 const Progress &progress = {}) const;

private:
    QSqlDatabase m_connection;
    DeductionRun m_deductions;
    Messages &m_messages;
};
