#include "deductions/deductionrun.h"

#include "base/longrun.h"
#include "data/datalar.h"
#include "deductions/kisipuantaji.h"

DeductionRun::DeductionRun(Tdatalar &datalar)
    : m_datalar(datalar)
{
}

void DeductionRun::run(const QList<qlonglong> &personIds, QDate from, QDate to, const Progress &progress)
{
    if (personIds.isEmpty())
        return;
    const LongRun running;
    DeleteBefore(m_datalar, personIds, from, to);
    const QList<TPersonelItem> persons = personelItems(m_datalar, personIds);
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
