#pragma once

#include <QString>

// Cells of the files the system writes for others to open: a spreadsheet
// takes a cell that begins with "=", "+", "-", "@", a tab or a carriage
// return as a formula, and a formula can run commands or send data away.
// Names and texts come from the personnel table and from PDKS, where
// anybody may have typed them.

// text with an apostrophe in front when a spreadsheet would take it as a
// formula; a number ("-12", "+3.40", "-0,5") stays as it is.
QString inertCell(const QString &text);

// inertCell(text) as one field of a CSV record: quoted, with its quotes
// doubled, when it holds a comma, a quote, a line feed or a carriage return.
QString csvField(const QString &text);
