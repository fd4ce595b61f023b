/*
 * Validates a report request and, for the kinds that recompute, runs a DeductionRun over a quoted
 * id list for the chosen days. everyone builds that list from every person's id, quoted by the
 * connection's own driver. check must pass before compute.
 */
#include "deductions/reportrun.h"

#include "core/messages.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "data/quotedlist.h"
#include "deductions/deductionrun.h"

#include <QSqlDriver>
#include <QSqlQuery>

ReportRun::ReportRun(Tdatalar &datalar, Messages &messages)
    : m_datalar(datalar)
    , m_messages(messages)
{
}

QString ReportRun::everyone() const
{
    return quotedList(*m_datalar.baglanti().driver(), ids(QStringLiteral("select * from personel_kartlari")));
}

bool ReportRun::check(ReportKind kind, const QString &idList, QDate from, QDate to) const
{
    // An empty list string counts as no choice having been made.
    if (idList.isEmpty()) {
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

void ReportRun::compute(ReportKind kind, const QString &idList, QDate from, QDate to, const Progress &progress) const
{
    if (!recomputes(kind))
        return;
    // A new DeductionRun is built on the shared data module for each computation.
    DeductionRun(m_datalar).runIdList(idList, from, to, progress);
}

QStringList ReportRun::ids(const QString &sql) const
{
    QSqlQuery query(m_datalar.baglanti());
    execOrThrow(query, sql);
    QStringList result;
    while (query.next())
        result << query.value(QStringLiteral("id")).toString();
    return result;
}
