#include "deductions/deductionrun.h"

#include "base/longrun.h"
#include "data/datalar.h"
#include "deductions/kisipuantaji.h"

#include <QSet>

namespace {

// Persons read ahead and committed together: few statements and commits
// for a month-end run, and a batch's rows of a month stay a few megabytes.
constexpr int personsPerBatch = 100;

} // namespace

DeductionRun::DeductionRun(Tdatalar &datalar)
    : m_datalar(datalar)
{
}

void DeductionRun::run(const QList<qlonglong> &personIds, QDate from, QDate to, const Progress &progress)
{
    if (personIds.isEmpty())
        return;
    const LongRun running;
    const QList<TPersonelItem> persons = personelItems(m_datalar, personIds);
    // The results of an id without its person row go at once; a person's
    // own go with the storing of the new ones.
    QSet<qlonglong> found;
    for (const TPersonelItem &person : persons)
        found.insert(person.id.toLongLong());
    QList<qlonglong> withoutPerson;
    for (const qlonglong id : personIds)
        if (!found.contains(id))
            withoutPerson << id;
    DeleteBefore(m_datalar, withoutPerson, from, to);
    const auto total = int(persons.size());
    if (progress)
        progress(0, total);
    KisiPuantaji puantaj(m_datalar);
    for (int first = 0; first < total; first += personsPerBatch) {
        const QList<TPersonelItem> batch = persons.mid(first, personsPerBatch);
        puantaj.prepare(batch, from, to);
        for (int i = first; i < first + batch.size(); ++i) {
            KisiToplami toplam;
            puantaj.PuantajKisi(persons.at(i), from, to, toplam);
            if (progress)
                progress(i + 1, total);
        }
        puantaj.store();
    }
    puantaj.finish();
}
