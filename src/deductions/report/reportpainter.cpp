#include "deductions/report/reportpainter.h"

#include "deductions/report/reportlayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// A cell's text as it reaches the page: its lines, each with its own width.
using PrintedText = QList<std::pair<QString, double>>;

// A font with its measures. A report of thousands of pages repeats the same
// dates, times and amounts: each is measured and fitted to its cell once,
// and only a text too wide for its cell is laid out again to wrap it.
class MeasuredFont
{
public:
    MeasuredFont(const QFont &font, QPaintDevice *device)
        : font(font)
        , metrics(font, device)
        , m_device(device)
    {
    }

    const PrintedText &printed(const ReportCell &cell, double width)
    {
        QHash<std::pair<QString, double>, PrintedText> &known = cell.wraps ? m_wrapped : m_cut;
        const auto key = std::pair(cell.text, width);
        auto found = known.constFind(key);
        if (found == known.cend()) {
            const double advance = metrics.horizontalAdvance(cell.text);
            if (advance <= width)
                found = known.insert(key, {{cell.text, advance}});
            else if (cell.wraps)
                found = known.insert(key, wrapped(cell.text, width));
            else
                found = known.insert(key, {cut(cell.text, width)});
        }
        return *found;
    }

    const QFont font;
    const QFontMetricsF metrics;

private:
    std::pair<QString, double> cut(const QString &text, double width) const
    {
        const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
        return {elided, metrics.horizontalAdvance(elided)};
    }

    // Breaks between words, and inside a word only when it is wider than
    // the cell by itself.
    PrintedText wrapped(const QString &text, double width) const
    {
        QTextLayout layout(text, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        PrintedText lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
            lines.append({part, metrics.horizontalAdvance(part)});
        }
        layout.endLayout();
        return lines;
    }

    QPaintDevice *m_device;
    QHash<std::pair<QString, double>, PrintedText> m_cut;
    QHash<std::pair<QString, double>, PrintedText> m_wrapped;
};

QFont reportFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

double dotsPerMm(const QPaintDevice &device)
{
    return device.logicalDpiY() / 25.4;
}

// The two fonts of the bands, measured on the device.
class BandFonts
{
public:
    explicit BandFonts(QPaintDevice &device)
        : m_dotsPerMm(dotsPerMm(device))
        , m_plain(reportFont(9, false), &device)
        , m_bold(reportFont(9, true), &device)
    {
    }

    MeasuredFont &of(const ReportBand &band) { return band.bold ? m_bold : m_plain; }

    // The columns of a band touch: a full cell keeps this clear of the next
    // one, so that a wrapped or cut text never runs into its neighbour's.
    static constexpr double cellGap = 1.5;

    const PrintedText &printed(const ReportBand &band, const ReportCell &cell)
    {
        return of(band).printed(cell, (cell.width - cellGap) * m_dotsPerMm);
    }

    // A band grows by a line for every line its longest wrapped cell adds.
    double height(const ReportBand &band)
    {
        qsizetype lines = 1;
        for (const ReportCell &cell : band.cells) {
            if (cell.wraps)
                lines = std::max(lines, printed(band, cell).size());
        }
        return band.height() * double(lines);
    }

private:
    double m_dotsPerMm;
    MeasuredFont m_plain;
    MeasuredFont m_bold;
};

class PagePainter
{
public:
    PagePainter(QPagedPaintDevice &device, BandFonts &fonts)
        : m_painter(&device)
        , m_dotsPerMm(dotsPerMm(device))
        , m_title(reportFont(14, true))
        , m_fonts(fonts)
    {
        QPen pen = m_painter.pen();
        pen.setWidthF(0.3 * m_dotsPerMm);
        m_painter.setPen(pen);
    }

    bool isActive() const { return m_painter.isActive(); }

    void title(const QString &text)
    {
        m_painter.setFont(m_title);
        m_painter.drawText(rect(0, 0, ReportMetrics::pageWidth, ReportMetrics::titleHeight), Qt::AlignCenter, text);
        m_top = ReportMetrics::titleHeight;
    }

    void band(const ReportBand &band)
    {
        if (band.kind == ReportBand::Rule) {
            const double y = (m_top + band.height() / 2) * m_dotsPerMm;
            m_painter.drawLine(QPointF(0, y), QPointF(ReportMetrics::pageWidth * m_dotsPerMm, y));
        } else {
            MeasuredFont &font = m_fonts.of(band);
            m_painter.setFont(font.font);
            // Centred in its line as a one-line text layout would be, placed
            // by its baseline without building that layout for every cell.
            const double baseline = (m_top + band.height() / 2) * m_dotsPerMm
                - (font.metrics.ascent() + font.metrics.descent()) / 2 + font.metrics.ascent();
            for (const ReportCell &cell : band.cells) {
                const QRectF area = rect(cell.left, m_top, cell.width, band.height());
                double y = baseline;
                for (const auto &[text, width] : m_fonts.printed(band, cell)) {
                    m_painter.drawText(QPointF(cell.alignRight ? area.right() - width : area.left(), y), text);
                    y += area.height();
                }
            }
        }
        m_top += m_fonts.height(band);
    }

private:
    QRectF rect(double left, double top, double width, double height) const
    {
        return {left * m_dotsPerMm, top * m_dotsPerMm, width * m_dotsPerMm, height * m_dotsPerMm};
    }

    QPainter m_painter;
    double m_dotsPerMm;
    QFont m_title;
    BandFonts &m_fonts;
    double m_top = 0;
};

} // namespace

QList<QStringList> printedLines(const ReportBand &band, QPaintDevice &device)
{
    BandFonts fonts(device);
    QList<QStringList> cells;
    for (const ReportCell &cell : band.cells) {
        QStringList lines;
        for (const auto &line : fonts.printed(band, cell))
            lines << line.first;
        cells << lines;
    }
    return cells;
}

void paintReport(const ReportLayout &layout, QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    BandFonts fonts(device);
    const QList<QList<int>> pages = paginate(layout, [&fonts](const ReportBand &band) { return fonts.height(band); });
    PagePainter painter(device, fonts);
    if (!painter.isActive())
        return;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        painter.title(layout.title);
        for (const ReportBand &band : layout.pageHeader)
            painter.band(band);
        for (int band : pages.at(page))
            painter.band(layout.body.at(band));
    }
}
