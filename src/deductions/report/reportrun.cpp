/*
 * Validates a report request and, for the report kinds that recompute, hands the chosen persons
 * and days to the deduction run. everyone supplies the full id list when all persons are wanted.
 * check must pass before compute is called, because compute checks neither the choice nor the
 * days.
 */
#include "deductions/report/reportrun.h"

#include "base/messages.h"
#include "data/databaseerror.h"
#include "deductions/deductionrun.h"

#include <QSqlQuery>

ReportRun::ReportRun(const QSqlDatabase &connection, const DeductionRun &deductions, Messages &messages)
    : m_connection(connection)
    , m_deductions(deductions)
    , m_messages(messages)
{
}

QList<qlonglong> ReportRun::everyone() const
{
    QSqlQuery query(m_connection);
    execOrThrow(query, QStringLiteral("select id from personel_kartlari"));
    QList<qlonglong> ids;
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

bool ReportRun::check(ReportKind kind, const std::optional<QList<qlonglong>> &personIds, QDate from, QDate to) const
{
    if (!personIds) {
        m_messages.warning(QStringLiteral("UYARI"), QStringLiteral("Personel Seçimi Yapılmamış..."));
        return false;
    }
    // Kinds for which recomputes is false need no days, so their dates are never looked at, even
    // when invalid.
    if (!recomputes(kind))
        return true;
    if (!from.isValid() || !to.isValid()) {
        m_messages.warning(QStringLiteral("UYARI"), QStringLiteral("Tarih Seçimi Yapılmamış..."));
        return false;
    }
    return from <= to;
}

void ReportRun::compute(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to,
                        const Progress &progress) const
{
    if (!recomputes(kind))
        return;
    m_deductions.run(personIds, from, to, progress);
}
