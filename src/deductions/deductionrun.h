#pragma once

#include <QDate>
#include <QList>

#include <functional>

class Tdatalar;

// The deduction computation behind the report and the transfer windows.
// run() replaces the stored results of the chosen persons from `from` to
// `to`: for each person, in the order the personnel table returns them, it
// starts the totals at zero, computes every day of the range, puts the
// day's rows (hesapsonuc) in the place of the old ones and stores the totals
// (personel_kartlari toplamkesinti, kesintisuresi). progress(done, total) is called with done
// 0 once the persons are loaded and again after each person. Pending
// events are processed between days, so the caller disables its window for
// the run. Persons are stored a hundred at a time. A failing statement
// ends the run with DatabaseError: the batches stored before it stay
// stored, the others keep their old results.
class DeductionRun
{
public:
    using Progress = std::function<void(int done, int total)>;

    explicit DeductionRun(Tdatalar &datalar);

    // personIds are personel_kartlari ids; none computes and deletes nothing.
    void run(const QList<qlonglong> &personIds, QDate from, QDate to, const Progress &progress = {});

private:
    Tdatalar &m_datalar;
};
