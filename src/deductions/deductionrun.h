#pragma once

#include <QDate>
#include <QList>

#include <functional>

class Tdatalar;

// The deduction computation behind the report and the transfer windows.
// run() first removes the stored results of the chosen persons from `from`
// to `to`, then for each person, in the order the personnel table returns
// them, starts the totals at zero, computes and stores every day of the
// range (hesapsonuc) and stores the totals (personel_kartlari
// toplamkesinti, kesintisuresi). progress(done, total) is called with done
// 0 once the persons are loaded and again after each person. Pending
// events are processed between days, so the caller disables its window for
// the run. A failing statement ends the run with DatabaseError: the
// persons stored before it stay stored, nothing of the current one is.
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
