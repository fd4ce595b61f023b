/*
 * Splits a layout's body into pages by band height. The title and the page header are subtracted
 * from every page's room. A run of keepWithNext bands and the band after them is moved to a new
 * page as one group when the group does not fit.
 */
#include "deductions/report/reportlayout.h"

namespace {

// The range is inclusive; an empty header passes last = -1 and sums to 0.
double heightOf(const QList<ReportBand> &bands, int first, int last, const BandHeight &height)
{
    double sum = 0;
    for (int band = first; band <= last; ++band)
        sum += height(bands.at(band));
    return sum;
}

} // namespace

QList<QList<int>> paginate(const ReportLayout &layout, const BandHeight &height, double pageHeight)
{
    // The general report's header is a 5 mm line and a 2 mm rule, so each page has 277 - 12 - 7 =
    // 258 mm.
    const double room = pageHeight - ReportMetrics::titleHeight
        - heightOf(layout.pageHeader, 0, int(layout.pageHeader.size()) - 1, height);
    QList<QList<int>> pages(1);
    double used = 0;
    const QList<ReportBand> &body = layout.body;
    for (int first = 0; first < body.size();) {
        int last = first;
        while (last + 1 < body.size() && body.at(last).keepWithNext)
            ++last;
        // A group is moved only off a page that already holds bands.
        if (used + heightOf(body, first, last, height) > room && !pages.last().isEmpty()) {
            pages.append(QList<int>());
            used = 0;
        }
        for (int band = first; band <= last; ++band) {
            const double bandHeight = height(body.at(band));
            // A group taller than a whole page still breaks inside itself here.
            if (used + bandHeight > room && !pages.last().isEmpty()) {
                pages.append(QList<int>());
                used = 0;
            }
            pages.last().append(band);
            used += bandHeight;
        }
        first = last + 1;
    }
    return pages;
}
