/*
 * Replaces a group's plan rows over a date span. One prepared delete covers the first to last
 * dates of days, then each day is appended as a row through the DataTable.
 */
#include "rules/planwriter.h"

#include "data/datatable.h"

#include <QSqlError>
#include <QSqlQuery>

bool writePlan(DataTable &plan, qlonglong grupId, const QList<PlanDay> &days, QString &error)
{
    // With no days there is no span, so stored rows are left untouched.
    if (days.isEmpty())
        return true;
    QSqlQuery range(plan.database());
    range.prepare(QStringLiteral("delete from plan where grup_id = ? and tarih between ? and ?"));
    range.addBindValue(grupId);
    // Only the two ends bound the delete, so days must be in ascending order, as planDays produces
    // them.
    range.addBindValue(days.first().tarih);
    range.addBindValue(days.last().tarih);
    if (!range.exec()) {
        error = range.lastError().text();
        return false;
    }
    for (const PlanDay &day : days) {
        const QVariantHash row{{QStringLiteral("grup_id"), grupId},
                               {QStringLiteral("tarih"), day.tarih},
                               {QStringLiteral("gun_id"), day.gunId}};
        if (!plan.appendRow(row)) {
            error = plan.lastError().text();
            return false;
        }
    }
    return true;
}
