#pragma once

class QPagedPaintDevice;
struct ReportLayout;

// Prints the layout on A4 portrait pages with 10 mm margins in Arial: the
// title centred on every page, the page headings under it.
void paintReport(const ReportLayout &layout, QPagedPaintDevice &device);
