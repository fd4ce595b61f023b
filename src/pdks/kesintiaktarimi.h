#pragma once

#include "deductions/deductionrun.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;
class Messages;
class PdksConnection;

// The deduction transfer shared by the transfer window and the scheduled
// run: the checks, the recomputation of the chosen persons over the days
// and the replacement of their rows in PDKS personel_avans under one
// payroll field and posting date. The caller shows the progress and, after
// write(), the closing message.
class KesintiAktarimi
{
public:
    // The chosen persons: their main-database ids and their card numbers
    // as stored. The cards are quoted only for the PDKS session, whose
    // sql_mode may read literals otherwise than the main one.
    struct Selection
    {
        QList<qlonglong> ids;
        QStringList cardNos;
    };

    // What the checks settled for the rest of the run. The PDKS person of
    // each chosen card is the one the PDKS server takes for the same card,
    // letter case and trailing blanks aside as its collation has them; the
    // first by id where several hold it. The old rows go and the new come
    // for just these persons.
    struct Plan
    {
        QDate tarih;
        int bordroalani = 0;
        QHash<QString, qlonglong> pdksIdOfCard;
    };

    // The run's own statements go to connection; deductions recomputes.
    KesintiAktarimi(const QSqlDatabase &connection, const DeductionRun &deductions, PdksConnection &pdks,
                    const IniFile &ayardosyasi, Messages &messages);

    // Every person of the main database, in the order the table returns
    // them; nothing when there is nobody. Throws DatabaseError.
    std::optional<Selection> everyone() const;

    // Connects to PDKS and checks the payroll field, the choice and the
    // days; warns (title "UYARI") and returns nothing when one stops the
    // run, silently when the days are reversed. No selection is no choice;
    // a selection of nobody passes. Nothing is changed. Throws
    // DatabaseError.
    std::optional<Plan> check(const std::optional<Selection> &selection, QDate from, QDate to) const;

    // Replaces the chosen persons' results and totals of the days. Throws
    // DatabaseError.
    void compute(const Selection &selection, QDate from, QDate to, const DeductionRun::Progress &progress) const;

    // Replaces the PDKS rows of the plan's date and payroll field of the
    // persons found there by their new non-zero totals, all or nothing.
    // Throws DatabaseError with the PDKS rows as they were.
    void write(const Selection &selection, const Plan &plan) const;

    // The closing message of a finished run.
    void announce() const;

private:
    QHash<QString, qlonglong> pdksIdsOfCards(const QStringList &cardNos) const;
    void replaceRows(const Selection &selection, const Plan &plan) const;

    QSqlDatabase m_connection;
    DeductionRun m_deductions;
    PdksConnection &m_pdks;
    const IniFile &m_ayardosyasi;
    Messages &m_messages;
};
