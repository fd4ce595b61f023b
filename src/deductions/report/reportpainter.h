#pragma once

#include <QList>
#include <QStringList>

class QPaintDevice;
class QPagedPaintDevice;
struct ReportBand;
struct ReportLayout;

// Prints the layout on A4 portrait pages with 10 mm margins in Arial: the
// title centred on every page, the page headings under it.
void paintReport(const ReportLayout &layout, QPagedPaintDevice &device);

// The lines each cell of the band takes on the device: a cell that wraps
// keeps every character, any other is cut to its column with '…'.
QList<QStringList> printedLines(const ReportBand &band, QPaintDevice &device);
