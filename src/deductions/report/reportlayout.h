#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

// A report laid out once, in millimetres on an A4 portrait page inside 10 mm
// margins, as a list of bands. The printer, the preview, the text, CSV and
// HTML exports and the workbook all read the same layout.

namespace ReportMetrics {
constexpr double pageWidth = 190;
constexpr double pageHeight = 277;
constexpr double titleHeight = 12;
constexpr double lineHeight = 5;
constexpr double ruleHeight = 2;
} // namespace ReportMetrics

// What a cell shows, as the workbook keeps it: a spreadsheet sums amounts
// and durations and sorts dates only when they are numbers, and keeps a card
// number's leading zeros only as text. The other files read the text alone.
struct CellValue
{
    enum Kind { Text, Amount, Count, Date, Time, Duration };

    Kind kind = Text;
    // Amount: double; Count: int; Date: QDate; Time: QTime; Duration: seconds.
    QVariant value;
    // The words the text shows before the value ("Toplam Kesinti Miktarı:").
    QString caption;
};

struct ReportCell
{
    QString text;
    double left = 0;
    double width = 0;
    bool alignRight = false;
    // A name or a looked-up text: on paper it takes as many lines as it
    // needs rather than losing characters to its column.
    bool wraps = false;
    // Text unless the report knows better.
    CellValue value{};
};

struct ReportBand
{
    enum Kind { Line, Rule };

    static ReportBand rule(bool keepWithNext = false) { return {Rule, {}, false, keepWithNext, false}; }
    static ReportBand line(QList<ReportCell> cells, bool bold = false, bool keepWithNext = false)
    {
        return {Line, std::move(cells), bold, keepWithNext, false};
    }
    // The captions of the columns below, when a report repeats them in its body.
    static ReportBand headings(QList<ReportCell> cells, bool keepWithNext = false)
    {
        return {Line, std::move(cells), false, keepWithNext, true};
    }

    // The height with every cell on one line.
    double height() const { return kind == Rule ? ReportMetrics::ruleHeight : ReportMetrics::lineHeight; }

    Kind kind = Line;
    QList<ReportCell> cells;
    bool bold = false;
    // Moves to the next page together with the band after it, so a heading
    // never ends a page.
    bool keepWithNext = false;
    // Column captions: the workbook writes the first once, frozen above the
    // table, and leaves out their repetitions.
    bool heading = false;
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
