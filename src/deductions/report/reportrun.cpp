#include "deductions/report/reportrun.h"

#include "base/messages.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "deductions/deductionrun.h"

#include <QSqlQuery>

ReportRun::ReportRun(Tdatalar &datalar, Messages &messages)
    : m_datalar(datalar)
    , m_messages(messages)
{
}

QList<qlonglong> ReportRun::everyone() const
{
    QSqlQuery query(m_datalar.baglanti());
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
    DeductionRun(m_datalar.roadSettings().login, {m_datalar.ekcikissaat(), m_datalar.kotaasimi()})
        .run(personIds, from, to, progress);
}
