#include "deductions/deductionrun.h"

#include "core/longrun.h"
#include "data/datalar.h"
#include "data/quotedlist.h"
#include "deductions/puantajkisi.h"

#include <QSqlDriver>

DeductionRun::DeductionRun(Tdatalar &datalar)
    : m_datalar(datalar)
{
}

void DeductionRun::run(const QStringList &personIds, QDate from, QDate to, const Progress &progress)
{
    runIdList(quotedList(*m_datalar.baglanti().driver(), personIds), from, to, progress);
}

void DeductionRun::runIdList(const QString &idList, QDate from, QDate to, const Progress &progress)
{
    if (idList.isEmpty() || idList == quotedList(*m_datalar.baglanti().driver(), {}))
        return;
    const LongRun running;
    DeleteBefore(m_datalar, idList, from, to);
    const QList<TPersonelItem> persons = personelItems(m_datalar, idList);
    const auto total = int(persons.size());
    if (progress)
        progress(0, total);
    KisiPuantaji puantaj(m_datalar);
    for (int i = 0; i < total; ++i) {
        KisiToplami toplam;
        puantaj.PuantajKisi(persons.at(i), from, to, toplam);
        if (progress)
            progress(i + 1, total);
    }
}
