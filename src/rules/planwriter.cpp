#include "rules/planwriter.h"

#include "base/helpers.h"
#include "data/datalar.h"

bool writePlan(Tdatalar &datalar, qlonglong grupId, const QList<PlanDay> &days, QString &error)
{
    if (days.isEmpty())
        return true;
    const QString range = QStringLiteral("delete from plan where grup_id=\"%1\" AND (tarih BETWEEN \"%2\" AND \"%3\")")
                              .arg(QString::number(grupId), SqlDate(days.first().tarih), SqlDate(days.last().tarih));
    if (!datalar.isci().execute(range)) {
        error = datalar.isci().lastError().text();
        return false;
    }
    DataTable *plan = datalar.plantable();
    for (const PlanDay &day : days) {
        const QVariantHash row{{QStringLiteral("grup_id"), grupId},
                               {QStringLiteral("tarih"), day.tarih},
                               {QStringLiteral("gun_id"), day.gunId}};
        if (!plan->appendRow(row)) {
            error = plan->lastError().text();
            return false;
        }
    }
    return true;
}
