#pragma once

#include "data/datalar.h"
#include "data/inifile.h"
#include "deductions/deductionrun.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

// A test database with the given rows (";"-separated) and a data module on
// it whose settings file holds the given extra lines.
struct DeductionFixture
{
    explicit DeductionFixture(const QString &rows, const QString &settings = {});

    // Every row of sql, its columns joined by "|", NULL shown as "null";
    // doubles with as many digits as given.
    QStringList rows(const QString &sql, int digits = 6) const;
    // The stored results in id order and every person's totals.
    QStringList results(int digits = 6) const;
    QStringList totals(int digits = 6) const;
    // The deduction run with the data module's login and settings.
    DeductionRun deductionRun() const;

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
};

// The computation the straightforward way: the per-day statements as the
// deductions were first specified, one insert per result row. Rows and
// totals of the real run must equal its own.
void perDayRun(Tdatalar &datalar, const QList<qlonglong> &personIds, QDate from, QDate to);
