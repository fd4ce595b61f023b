#pragma once

#include <QString>

struct ReportLayout;

// The report as an Excel workbook of one sheet named after it: the title
// and the period (the days it covers; none when empty) above the table, the column captions once in a frozen row,
// then every line of the body, rules left out. Cells keep what the layout
// knows of them: card numbers stay text, amounts, dates, times and durations
// are numbers a spreadsheet sums and sorts, shown as the report shows them
// (durations past a day keep their hours). Columns are as wide as their
// longest text. False when the file cannot be written; the file is then left
// as it was.
bool writeReportWorkbook(const ReportLayout &layout, const QString &period, const QString &path);
