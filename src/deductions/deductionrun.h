#pragma once

#include "data/connectionsettings.h"
#include "data/doorconnection.h"
#include "deductions/puantaj.h"

#include <QDate>
#include <QList>

#include <functional>

// The deduction computation behind the report and the transfer windows and
// nimbora-admin. run() replaces the stored results of the chosen persons
// from `from` to `to`: for each person, in the order the personnel table
// returns them, it starts the totals at zero, computes every day of the
// range, puts the day's rows (hesapsonuc) in the place of the old ones and
// stores the totals (personel_kartlari toplamkesinti, kesintisuresi).
// Persons are stored a hundred at a time.
//
// The computing and storing run on a thread of their own, on connections of
// their own to login, so nothing the caller's thread does can come between a
// person's days. Meanwhile the caller's thread waits in an event loop, where
// progress(done, total) reaches it, in order: done 0 once the persons are
// loaded and again after each person. Windows keep answering during the
// run, so the caller disables the one that started it. A failing statement
// ends the run with DatabaseError thrown on the caller's thread: the
// batches stored before it stay stored, the others keep their old results.
class DeductionRun
{
public:
    using Progress = std::function<void(int done, int total)>;

    DeductionRun(const ConnectionSettings &login, const PuantajAyarlari &ayarlar);
    // On the windows' login, with the settings file's rules of computation.
    static DeductionRun of(const RoadSettings &settings);

    // personIds are personel_kartlari ids; none computes and deletes nothing.
    void run(const QList<qlonglong> &personIds, QDate from, QDate to, const Progress &progress = {}) const;

private:
    ConnectionSettings m_login;
    PuantajAyarlari m_ayarlar;
};
