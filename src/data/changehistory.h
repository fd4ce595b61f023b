#pragma once

#include "data/tabledefs.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

// The history of every change that moves pay: wages, cards and groups,
// plans, day types and their rules, breaks, and visits edited by hand. The
// server's triggers write it, whichever client makes the change, so it
// cannot be bypassed by another program; they store who wrote beside what
// changed. The card road's own inserts and closings of visits are the
// movement log already and are left out.
namespace ChangeHistory {

// The session variables by which a connection tells the triggers who it
// is, set at every connect; the road's connection also sets roadVariable.
inline constexpr char userVariable[] = "nimbora_kullanici";
inline constexpr char pcVariable[] = "nimbora_pc";
inline constexpr char programVariable[] = "nimbora_program";
inline constexpr char roadVariable[] = "nimbora_kapi";

// The history table as check-db looks for it.
const TableDef &table();

// The tables watched, and their triggers' names.
QStringList watchedTables();
QStringList triggerNames();

// CREATE OR REPLACE TRIGGER statements for every watched table, one per
// statement and without semicolons inside, so that a script runner splits
// them as it splits the schema.
QString triggerScript();
// Removes the triggers; the history itself stays.
QString dropTriggerScript();

struct Filter
{
    QDate from;
    QDate to;
    // Card numbers as stored; empty: every person and the rows of no person.
    QStringList cards;
    // A card number or a part of the name; empty: anyone.
    QString person;
    // A watched table; empty: all.
    QString table;
};

struct Change
{
    QDateTime when;
    QString table;
    qlonglong rowId = 0;
    QString kartno;
    QString name;
    QString column;
    QString oldValue;
    QString newValue;
    QString account;
    QString user;
    QString pc;
    QString program;
};

// The changes within the filter's days, newest first. Throws DatabaseError
// when the query fails.
QList<Change> read(const QSqlDatabase &connection, const Filter &filter);

} // namespace ChangeHistory
