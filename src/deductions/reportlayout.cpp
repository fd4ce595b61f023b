/*
 * Splits the body bands of a layout into pages, each page a list of body band indices. Every page
 * keeps room for the title and the whole page header.
 */
#include "deductions/reportlayout.h"

namespace {

// Sums the heights of bands first through last, inclusive. A range with last < first gives 0.
double heightOf(const QList<ReportBand> &bands, int first, int last)
{
    double height = 0;
    for (int band = first; band <= last; ++band)
        height += bands.at(band).height();
    return height;
}

} // namespace

QList<QList<int>> paginate(const ReportLayout &layout, double pageHeight)
{
    const double room =
        pageHeight - ReportMetrics::titleHeight - heightOf(layout.pageHeader, 0, layout.pageHeader.size() - 1);
    QList<QList<int>> pages(1);
    double used = 0;
    const QList<ReportBand> &body = layout.body;
    for (int first = 0; first < body.size();) {
        int last = first;
        // A run of keepWithNext bands, together with the band after it, forms one group that moves
        // to a new page as a whole.
        while (last + 1 < body.size() && body.at(last).keepWithNext)
            ++last;
        if (used + heightOf(body, first, last) > room && !pages.last().isEmpty()) {
            pages.append(QList<int>());
            used = 0;
        }
        for (int band = first; band <= last; ++band) {
            // A group too tall for one page still breaks wherever it overflows. A band taller than
            // room gets a page of its own.
            if (used + body.at(band).height() > room && !pages.last().isEmpty()) {
                pages.append(QList<int>());
                used = 0;
            }
            pages.last().append(band);
            used += body.at(band).height();
        }
        first = last + 1;
    }
    return pages;
}
