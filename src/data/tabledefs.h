#pragma once

#include <QList>
#include <QString>

// The tables of the system's database and of the PDKS database as the system
// uses them: every column listed here is read or written by name.

struct ColumnDef
{
    QString name;
    QString sqlType;
    bool required = false;
    QString label; // display label; empty: the column name
    bool hoursMinutes = false; // a TIME column shown as hh:mm
    // Added by a later version: the program runs without it as before, and
    // init-db adds it.
    bool optional = false;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;

    const ColumnDef *column(const QString &columnName) const;
};

const QList<TableDef> &systemTables();
const QList<TableDef> &pdksTables();

const TableDef *findTable(const QList<TableDef> &tables, const QString &name);
