#pragma once

#include <QString>

struct ReportLayout;

// The report as files without pages: the title once, the page headings once
// under it, then every line of the body. A spreadsheet opens any of them, so
// every cell is written as inertCell makes it.

// Fixed-width columns, 2 mm a character, the title centred over them.
QString reportText(const ReportLayout &layout);
// One record per line, fields separated by ",", the title first; rules leave
// no record.
QString reportCsv(const ReportLayout &layout);
// A UTF-8 page with the title as its heading and the lines as a table.
QString reportHtml(const ReportLayout &layout);
