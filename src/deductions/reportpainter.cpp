/*
 * Paints a report layout page by page on a paged device. paintReport sets A4 portrait with 10 mm
 * margins, paginates the body and drives a PagePainter. On each page, PagePainter draws the title,
 * the page header and that page's body bands from top to bottom. Layout measures are in
 * millimetres and are turned into device dots through the device's vertical logical DPI.
 * MeasuredFont caches each elided text together with its width.
 */
#include "deductions/reportpainter.h"

#include "deductions/reportlayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <utility>

namespace {

// A font with its measures. A report of thousands of pages repeats the same
// dates, times and amounts: each is measured and cut to its cell once.
class MeasuredFont
{
public:
    MeasuredFont(const QFont &font, QPaintDevice *device)
        : font(font)
        , metrics(font, device)
    {
    }

    // The text as it fits the width, and its own width.
    const std::pair<QString, double> &fitted(const QString &text, double width)
    {
        // The key pairs the text with the width, so the same text in a narrower column is measured
        // again.
        const auto key = std::pair(text, width);
        auto known = m_fitted.constFind(key);
        if (known == m_fitted.cend()) {
            // elidedText keeps the text whole when it fits and otherwise ends it with an ellipsis
            // within width.
            const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
            known = m_fitted.insert(key, {elided, metrics.horizontalAdvance(elided)});
        }
        return *known;
    }

    const QFont font;
    const QFontMetricsF metrics;

private:
    QHash<std::pair<QString, double>, std::pair<QString, double>> m_fitted;
};

QFont reportFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

class PagePainter
{
public:
    // The painter begins on the device here. The plain and bold fonts are measured for the same
    // device, so cached widths match what gets drawn.
    explicit PagePainter(QPagedPaintDevice &device)
        : m_painter(&device)
        , m_dotsPerMm(device.logicalDpiY() / 25.4)
        , m_title(reportFont(14, true))
        , m_plain(reportFont(9, false), &device)
        , m_bold(reportFont(9, true), &device)
    {
        QPen pen = m_painter.pen();
        // A 0.3 mm pen at the device's resolution, used for the rules.
        pen.setWidthF(0.3 * m_dotsPerMm);
        m_painter.setPen(pen);
    }

    bool isActive() const { return m_painter.isActive(); }

    void title(const QString &text)
    {
        m_painter.setFont(m_title);
        m_painter.drawText(rect(0, 0, ReportMetrics::pageWidth, ReportMetrics::titleHeight), Qt::AlignCenter, text);
        // Every page starts its bands below the title.
        m_top = ReportMetrics::titleHeight;
    }

    void band(const ReportBand &band)
    {
        if (band.kind == ReportBand::Rule) {
            // A rule is a line across the full page width, at the middle of its band.
            const double y = (m_top + band.height() / 2) * m_dotsPerMm;
            m_painter.drawLine(QPointF(0, y), QPointF(ReportMetrics::pageWidth * m_dotsPerMm, y));
        } else {
            MeasuredFont &font = band.bold ? m_bold : m_plain;
            m_painter.setFont(font.font);
            // Centred in the band as a one-line text layout would be, placed
            // by its baseline without building that layout for every cell.
            const double baseline = (m_top + band.height() / 2) * m_dotsPerMm
                - (font.metrics.ascent() + font.metrics.descent()) / 2 + font.metrics.ascent();
            for (const ReportCell &cell : band.cells) {
                const QRectF area = rect(cell.left, m_top, cell.width, band.height());
                const auto &[text, width] = font.fitted(cell.text, area.width());
                // A right-aligned cell's text starts one measured width to the left of the cell's
                // right edge.
                m_painter.drawText(QPointF(cell.alignRight ? area.right() - width : area.left(), baseline), text);
            }
        }
        // Every band, rule or text, moves the next band down by its own height.
        m_top += band.height();
    }

private:
    QRectF rect(double left, double top, double width, double height) const
    {
        return {left * m_dotsPerMm, top * m_dotsPerMm, width * m_dotsPerMm, height * m_dotsPerMm};
    }

    QPainter m_painter;
    double m_dotsPerMm;
    QFont m_title;
    MeasuredFont m_plain;
    MeasuredFont m_bold;
    double m_top = 0;
};

} // namespace

void paintReport(const ReportLayout &layout, QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    const QList<QList<int>> pages = paginate(layout);
    PagePainter painter(device);
    // A painter that failed to begin leaves the device unpainted.
    if (!painter.isActive())
        return;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // The first page is already open when painting begins, and each later page needs newPage.
        if (page > 0)
            device.newPage();
        painter.title(layout.title);
        for (const ReportBand &band : layout.pageHeader)
            painter.band(band);
        for (int band : pages.at(page))
            painter.band(layout.body.at(band));
    }
}
