/*
 * Tests paging and plain-text export of a ReportLayout, built from a title, an empty page header
 * and body bands. paginate() returns, for each page, the indices of the bands placed on it.
 * pageSizes() reduces those lists to counts so that data rows can be compared. The data-driven
 * test also joins the pages and checks that the indices run 0, 1, 2…. The last test checks
 * reportText(): columns are kept and a long cell is never cut.
 */
#include "deductions/report/reportexport.h"
#include "deductions/report/reportlayout.h"

#include <QTest>

namespace {

QList<ReportBand> lines(int count)
{
    // Each band is one cell "x" at 0 with width 10; the page arithmetic in the data rows counts
    // each such band as a 5 mm line.
    return QList<ReportBand>(count, ReportBand::line({{QStringLiteral("x"), 0, 10}}));
}

// Keeps only how many bands fall on each page; their order is checked separately after paginating.
QList<qsizetype> pageSizes(const QList<QList<int>> &pages)
{
    QList<qsizetype> sizes;
    for (const QList<int> &page : pages)
        sizes << page.size();
    return sizes;
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesHoldWhatFitsUnderTitleAndHeadings_data()
    {
        QTest::addColumn<bool>("headings");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qsizetype>>("sizes");
        // 277 mm less the 12 mm title leaves 265 mm, 53 lines of 5 mm; the
        // headings (a line and a rule) take 7 mm of every page.
        QTest::newRow("no lines: one page") << true << 0 << QList<qsizetype>{0};
        // 53 × 5 mm is exactly the 265 mm under the title, so a full page does not spill a band
        // onto a second one.
        QTest::newRow("full page") << false << 53 << QList<qsizetype>{53};
        QTest::newRow("one more") << false << 54 << QList<qsizetype>{53, 1};
        // With headings, 265 − 7 = 258 mm fits 51 lines (255 mm), so 103 lines give 51, 51 and 1.
        QTest::newRow("headings on every page") << true << 103 << QList<qsizetype>{51, 51, 1};
    }

    void pagesHoldWhatFitsUnderTitleAndHeadings()
    {
        QFETCH(bool, headings);
        QFETCH(int, count);
        QFETCH(QList<qsizetype>, sizes);
        ReportLayout layout{QStringLiteral("T"), {}, lines(count)};
        if (headings)
            layout.pageHeader = {ReportBand::line({{QStringLiteral("H"), 0, 10}}), ReportBand::rule()};
        const QList<QList<int>> pages = paginate(layout);
        QCOMPARE(pageSizes(pages), sizes);
        // Concatenating the pages must give 0, 1, 2… in order, so no band is lost, repeated or
        // reordered across a break.
        QList<int> order;
        for (const QList<int> &page : pages)
            order += page;
        for (int band = 0; band < order.size(); ++band)
            QCOMPARE(order.at(band), band);
    }

    void headingMovesToTheNextPageWithItsFirstLine()
    {
        // 52 lines leave 5 mm: room for the rule but not the line it heads.
        ReportLayout layout{QStringLiteral("T"), {}, lines(52)};
        // The rule fits in the last 5 mm, but it must move with the line after it, so page two
        // holds both bands.
        layout.body << ReportBand::rule(true) << ReportBand::line({{QStringLiteral("kart"), 0, 10}});
        QCOMPARE(pageSizes(paginate(layout)), (QList<qsizetype>{52, 2}));
    }

    void bandOfWrappedLinesTakesItsWholeHeight()
    {
        // 51 lines leave 10 mm: not enough for a band of three lines.
        ReportLayout layout{QStringLiteral("T"), {}, lines(51)};
        layout.body << ReportBand::line({{QStringLiteral("uzun"), 0, 10, false, true}});
        // A band whose first cell wraps is counted as 15 mm, three 5 mm lines; every other band
        // keeps its own height().
        const auto height = [](const ReportBand &band) { return band.cells.first().wraps ? 15.0 : band.height(); };
        // 51 × 5 = 255 mm leaves 10 mm, less than the 15 mm band, so the whole band opens page
        // two.
        QCOMPARE(pageSizes(paginate(layout, height)), (QList<qsizetype>{51, 1}));
    }

    void textKeepsColumnsAndNeverCutsACell()
    {
        const ReportLayout layout{
            QStringLiteral("Başlık"),
            {},
            {ReportBand::line({{QStringLiteral("0000000001"), 0, 10}, {QStringLiteral("9.50 YTL"), 20, 20, true}}),
             ReportBand::line({{QStringLiteral("Abdurrahmangazi"), 0, 10}, {QStringLiteral("Yılmaz"), 10, 20}})}};
        const QStringList text = reportText(layout).split(u'\n');
        QCOMPARE(text.at(0), QString(44, u' ') + QStringLiteral("Başlık"));
        QCOMPARE(text.at(2), QStringLiteral("0000000001  9.50 YTL"));
        // The 15-character name overruns its 10-wide cell; it is printed whole, and the next cell
        // follows after one space.
        QCOMPARE(text.at(3), QStringLiteral("Abdurrahmangazi Yılmaz"));
    }
};

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
