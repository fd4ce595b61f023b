#include "deductions/reportpainter.h"

#include "deductions/reportlayout.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

class PagePainter
{
public:
    explicit PagePainter(QPagedPaintDevice &device)
        : m_painter(&device)
        , m_dotsPerMm(device.logicalDpiY() / 25.4)
        , m_font(QStringLiteral("Arial"), 9)
    {
        m_font.setStyleHint(QFont::SansSerif);
        QPen pen = m_painter.pen();
        pen.setWidthF(0.3 * m_dotsPerMm);
        m_painter.setPen(pen);
    }

    bool isActive() const { return m_painter.isActive(); }

    void title(const QString &text)
    {
        QFont font = m_font;
        font.setPointSize(14);
        font.setBold(true);
        m_painter.setFont(font);
        m_painter.drawText(rect(0, 0, ReportMetrics::pageWidth, ReportMetrics::titleHeight), Qt::AlignCenter, text);
        m_top = ReportMetrics::titleHeight;
    }

    void band(const ReportBand &band)
    {
        if (band.kind == ReportBand::Rule) {
            const double y = (m_top + band.height() / 2) * m_dotsPerMm;
            m_painter.drawLine(QPointF(0, y), QPointF(ReportMetrics::pageWidth * m_dotsPerMm, y));
        } else {
            QFont font = m_font;
            font.setBold(band.bold);
            m_painter.setFont(font);
            const QFontMetricsF metrics(font, m_painter.device());
            for (const ReportCell &cell : band.cells) {
                const QRectF area = rect(cell.left, m_top, cell.width, band.height());
                const Qt::Alignment align = cell.alignRight ? Qt::AlignRight : Qt::AlignLeft;
                m_painter.drawText(area, int(align | Qt::AlignVCenter),
                                   metrics.elidedText(cell.text, Qt::ElideRight, area.width()));
            }
        }
        m_top += band.height();
    }

private:
    QRectF rect(double left, double top, double width, double height) const
    {
        return {left * m_dotsPerMm, top * m_dotsPerMm, width * m_dotsPerMm, height * m_dotsPerMm};
    }

    QPainter m_painter;
    double m_dotsPerMm;
    QFont m_font;
    double m_top = 0;
};

} // namespace

void paintReport(const ReportLayout &layout, QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    const QList<QList<int>> pages = paginate(layout);
    PagePainter painter(device);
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
