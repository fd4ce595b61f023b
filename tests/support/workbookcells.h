#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// A workbook as a spreadsheet program reads it, through Debian's python3 and
// its python3-openpyxl: the first sheet's name, its frozen cell ("A5": the
// rows above row 5 stay), its column widths by letter, and every written
// cell by reference with its type as read ("str", "float", "int",
// "datetime", "time", "timedelta"), its value (dates as "YYYY-MM-DD",
// times and durations in seconds) and its number format. Empty on failure.
inline QJsonObject readWorkbook(const QString &path)
{
    static const char *script = R"(
import json, sys, datetime, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        value = cell.value
        if value is None:
            continue
        kind = type(value).__name__
        if isinstance(value, datetime.datetime):
            value = value.date().isoformat()
        elif isinstance(value, datetime.time):
            value = value.hour * 3600 + value.minute * 60 + value.second
        elif isinstance(value, datetime.timedelta):
            value = value.total_seconds()
        cells[cell.coordinate] = {"type": kind, "value": value, "format": cell.number_format,
                                  "bold": bool(cell.font.b)}
widths = {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()}
print(json.dumps({"sheet": sheet.title, "freeze": sheet.freeze_panes, "widths": widths, "cells": cells}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// One cell of readWorkbook's answer.
inline QJsonObject workbookCell(const QJsonObject &book, const QString &reference)
{
    return book.value(QStringLiteral("cells")).toObject().value(reference).toObject();
}
