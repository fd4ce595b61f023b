#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// A report laid out once, in millimetres on an A4 portrait page inside 10 mm
// margins, as a list of bands. The printer, the preview and the text, CSV
// and HTML exports all read the same layout.

namespace ReportMetrics {
constexpr double pageWidth = 190;
constexpr double pageHeight = 277;
constexpr double titleHeight = 12;
constexpr double lineHeight = 5;
constexpr double ruleHeight = 2;
} // namespace ReportMetrics

struct ReportCell
{
    QString text;
    double left = 0;
    double width = 0;
    bool alignRight = false;
    // A name or a looked-up text: on paper it takes as many lines as it
    // needs rather than losing characters to its column.
    bool wraps = false;
};

struct ReportBand
{
    enum Kind { Line, Rule };

    static ReportBand rule(bool keepWithNext = false) { return {Rule, {}, false, keepWithNext}; }
    static ReportBand line(QList<ReportCell> cells, bool bold = false, bool keepWithNext = false)
    {
        return {Line, std::move(cells), bold, keepWithNext};
    }

    // The height with every cell on one line.
    double height() const { return kind == Rule ? ReportMetrics::ruleHeight : ReportMetrics::lineHeight; }

    Kind kind = Line;
    QList<ReportCell> cells;
    bool bold = false;
    // Moves to the next page together with the band after it, so a heading
    // never ends a page.
    bool keepWithNext = false;
};

struct ReportLayout
{
    QString title;
    // Printed under the title on every page.
    QList<ReportBand> pageHeader;
    QList<ReportBand> body;
};

using BandHeight = std::function<double(const ReportBand &)>;

// The body bands of each page, by index into layout.body. There is always at
// least one page, so a report without lines still prints its title and
// headings. Only the printer knows how many lines a wrapped cell takes, so
// it may give the bands' heights.
QList<QList<int>> paginate(const ReportLayout &layout, const BandHeight &height = &ReportBand::height,
                           double pageHeight = ReportMetrics::pageHeight);
