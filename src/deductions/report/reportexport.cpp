/*
 * Writes a ReportLayout as text, CSV or HTML without pages: the title, then the page header bands
 * once, then the body bands. The text export turns millimetres into character columns at 2 mm
 * each. The CSV export leaves out rules. The HTML export puts every band in one table, with rules
 * as full-width lines.
 */
#include "deductions/report/reportexport.h"

#include "base/csvfield.h"
#include "deductions/report/reportlayout.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double millimetresPerCharacter = 2;

int characters(double millimetres)
{
    // lround rounds halves away from zero: a 35 mm column gives 17.5, so 18 characters, and the
    // 190 mm page gives 95.
    return static_cast<int>(std::lround(millimetres / millimetresPerCharacter));
}

QList<ReportBand> allBands(const ReportLayout &layout)
{
    // The header bands come before the body, so in the exports they appear once, not once per
    // page.
    return layout.pageHeader + layout.body;
}

// A cell that does not fit its column pushes the cells after it to the
// right rather than losing characters.
QString textLine(const ReportBand &band)
{
    const int pageCharacters = characters(ReportMetrics::pageWidth);
    if (band.kind == ReportBand::Rule)
        return QString(pageCharacters, u'-');
    QString line;
    for (const ReportCell &cell : band.cells) {
        const QString text = inertCell(cell.text);
        int start = characters(cell.left);
        // A right-aligned "12.50" in the 140 mm, 30 mm column starts at 70 + 15 - 5 = 80
        // characters.
        if (cell.alignRight)
            start += characters(cell.width) - int(text.size());
        if (!line.isEmpty())
            start = std::max<int>(start, int(line.size()) + 1);
        line += QString(std::max<int>(start - int(line.size()), 0), u' ') + text;
    }
    return line;
}

QString htmlRow(const ReportBand &band, const QString &cellTag, qsizetype columns)
{
    if (band.kind == ReportBand::Rule)
        return QStringLiteral("<tr><td colspan=\"%1\"><hr></td></tr>").arg(columns);
    QString row = QStringLiteral("<tr>");
    for (const ReportCell &cell : band.cells) {
        QString text = inertCell(cell.text).toHtmlEscaped();
        if (band.bold)
            text = QLatin1String("<b>") + text + QLatin1String("</b>");
        const QString align = cell.alignRight ? QStringLiteral(" style=\"text-align:right\"") : QString();
        row += u'<' + cellTag + align + u'>' + text + QLatin1String("</") + cellTag + u'>';
    }
    return row + QLatin1String("</tr>");
}

} // namespace

QString reportText(const ReportLayout &layout)
{
    const int pageCharacters = characters(ReportMetrics::pageWidth);
    // The 24-character "Ayrıntılı Kesinti Raporu" on the 95-character page gets (95 - 24) / 2 = 35
    // spaces. A title longer than the page gets none.
    const int indent = std::max<int>((pageCharacters - int(layout.title.size())) / 2, 0);
    QStringList lines{QString(indent, u' ') + layout.title, QString()};
    for (const ReportBand &band : allBands(layout))
        lines << textLine(band);
    return lines.join(u'\n') + u'\n';
}

QString reportCsv(const ReportLayout &layout)
{
    // The title becomes a record of its own with a single field, ahead of the column captions.
    QStringList records{csvField(layout.title)};
    for (const ReportBand &band : allBands(layout)) {
        if (band.kind == ReportBand::Rule)
            continue;
        QStringList fields;
        for (const ReportCell &cell : band.cells)
            fields << csvField(cell.text);
        records << fields.join(u',');
    }
    // Records end with CRLF, including the last one.
    return records.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QString reportHtml(const ReportLayout &layout)
{
    // This starts at 1 so the rules' colspan stays at least 1 even when no band has cells.
    qsizetype columns = 1;
    for (const ReportBand &band : allBands(layout))
        columns = std::max(columns, band.cells.size());
    const QString title = layout.title.toHtmlEscaped();
    QStringList html{QStringLiteral("<!DOCTYPE html>"),
                     QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title + QLatin1String("</title>"),
                     QStringLiteral("<style>body{font-family:Arial,\"Liberation Sans\",sans-serif;font-size:9pt}"
                                    "h1{text-align:center;font-size:14pt}th,td{text-align:left;padding:0 8px}"
                                    "hr{border:0;border-top:1px solid black;margin:2px 0}</style></head>"),
                     QStringLiteral("<body><h1>") + title + QLatin1String("</h1>"), QStringLiteral("<table>")};
    // The header rows use th cells in a thead; a report without a page header writes only the
    // tbody.
    if (!layout.pageHeader.isEmpty()) {
        html << QStringLiteral("<thead>");
        for (const ReportBand &band : layout.pageHeader)
            html << htmlRow(band, QStringLiteral("th"), columns);
        html << QStringLiteral("</thead>");
    }
    html << QStringLiteral("<tbody>");
    for (const ReportBand &band : layout.body)
        html << htmlRow(band, QStringLiteral("td"), columns);
    html << QStringLiteral("</tbody></table></body></html>");
    return html.join(u'\n') + u'\n';
}
