#pragma once

#include "deductions/reportkind.h"

#include <QDate>
#include <QString>

#include <functional>

class Messages;
class Tdatalar;

// The report run shared by the report window and the scheduled run: the
// checks of the request, then, for the deduction reports, the recomputation
// of the chosen persons over the chosen days. The caller shows the report.
class ReportRun
{
public:
    using Progress = std::function<void(int done, int total)>;

    ReportRun(Tdatalar &datalar, Messages &messages);

    // The quoted list of every person's id, in the order the table returns
    // them; ("") when there is nobody. Throws DatabaseError.
    QString everyone() const;

    // Warns (title "UYARI") and returns false when no person is chosen or,
    // for the deduction reports, a day is missing; returns false without a
    // word when the days are reversed. Nothing is touched.
    bool check(ReportKind kind, const QString &idList, QDate from, QDate to) const;

    // The deduction reports replace the chosen persons' results and totals
    // of the days; the personnel list changes nothing. progress(done, total)
    // follows the persons. Throws DatabaseError.
    void compute(ReportKind kind, const QString &idList, QDate from, QDate to, const Progress &progress = {}) const;

private:
    QStringList ids(const QString &sql) const;

    Tdatalar &m_datalar;
    Messages &m_messages;
};
