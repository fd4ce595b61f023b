/*
 * Tests writeReportWorkbook() by writing reports built from persons and results to a temporary
 * .xlsx file and reading it back with readWorkbook(). The result is a JSON object holding the
 * sheet name, the freeze cell, the column widths and a map of cells. workbookCell() picks one cell
 * from that map, and the helpers below read its type, value and format. The tests check the typed
 * values and the row layout of the detailed report and the list. They also check that a failed
 * write leaves the folder as it was.
 */
#include "workbookcells.h"

#include "deductions/report/qraporlayouts.h"
#include "deductions/report/reportworkbook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first card has leading zeros and an overrun total past a day; the
// second was never computed and repeats the column captions the sheet
// writes once.
const QList<ReportPerson> persons{
    {1,
     QStringLiteral("0000123456"),
     QStringLiteral("Ali"),
     QStringLiteral("Işık"),
     {},
     {},
     {},
     {},
     QStringLiteral("25:10:00"),
     14},
    {2, QStringLiteral("0000000002"), QStringLiteral("Ayşe"), QStringLiteral("Kaya"), {}, {}, {}, {}, {}, 0},
};

// Only person 1 has a day: one visit on 5 March that exits at 09:08:30 with a 3-minute overrun and
// a 0.6 deduction. Person 2 gets no day rows.
const ReportResults results{
    {1,
     {{QDate(2026, 3, 5), QStringLiteral("09:00:00"), QStringLiteral("09:08:30"), QStringLiteral("00:03:00"), 0.6}}}};

// Names the type the value was read back as, such as str, datetime, time, timedelta or float.
QString name(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("type")).toString();
}

double number(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("value")).toDouble();
}

QString text(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("value")).toString();
}

QString format(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("format")).toString();
}

// A duration as a count of days formatted [h]:mm; openpyxl versions that
// know the format give it as a timedelta in seconds.
void verifyDuration(const QJsonObject &cell, double seconds)
{
    QCOMPARE(format(cell), QStringLiteral("[h]:mm"));
    if (name(cell) == QLatin1String("timedelta"))
        QCOMPARE(number(cell), seconds);
    else
        QCOMPARE(number(cell) * 24 * 60 * 60, seconds);
}

} // namespace

class TestReportWorkbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDetailedReportKeepsItsValuesTyped()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rapor.xlsx"));
        // The second argument is the period text, which lands in A2 under the title.
        QVERIFY(writeReportWorkbook(detailedReport(persons, results), QStringLiteral("05.03.2026 - 06.03.2026"), path));
        const QJsonObject book = readWorkbook(path);

        QCOMPARE(book.value(QStringLiteral("sheet")).toString(), QStringLiteral("Ayrıntılı Kesinti Raporu"));
        QCOMPARE(text(workbookCell(book, "A1")), QStringLiteral("Ayrıntılı Kesinti Raporu"));
        QCOMPARE(text(workbookCell(book, "A2")), QStringLiteral("05.03.2026 - 06.03.2026"));
        // Freezing at A5 keeps rows 1 to 4, the title, the period and the captions, in view above
        // the data.
        QCOMPARE(book.value(QStringLiteral("freeze")).toString(), QStringLiteral("A5"));
        QStringList captions;
        for (const char *reference : {"A4", "B4", "C4", "D4", "E4"})
            captions << text(workbookCell(book, reference));
        QCOMPARE(captions, (QStringList{"Tarih", "Giriş Saati", "Çıkış Saati", "Süre Aşımı", "Kesinti"}));

        // Card numbers are stored as text so that their leading zeros survive; the card row of
        // each person is bold.
        const QJsonObject card = workbookCell(book, "A5");
        QCOMPARE(name(card), QStringLiteral("str"));
        QCOMPARE(text(card), QStringLiteral("0000123456"));
        QVERIFY(card.value(QStringLiteral("bold")).toBool());

        const QJsonObject date = workbookCell(book, "A6");
        QCOMPARE(name(date), QStringLiteral("datetime"));
        QCOMPARE(text(date), QStringLiteral("2026-03-05"));
        QCOMPARE(format(date), QStringLiteral("dd.mm.yyyy"));
        const QJsonObject exit = workbookCell(book, "C6");
        QCOMPARE(name(exit), QStringLiteral("time"));
        // A time is read back as seconds since midnight: 9 × 3600 + 8 × 60 + 30 = 32910.
        QCOMPARE(number(exit), 9 * 3600 + 8 * 60 + 30.0);
        verifyDuration(workbookCell(book, "D6"), 3 * 60);
        const QJsonObject amount = workbookCell(book, "E6");
        QCOMPARE(name(amount), QStringLiteral("float"));
        QCOMPARE(number(amount), 0.6);
        QCOMPARE(format(amount), QStringLiteral("0.00"));

        QCOMPARE(text(workbookCell(book, "A7")), QStringLiteral("Toplam Süre Aşımı:"));
        // The total is past a day and must keep its 25 hours: 25 × 3600 + 10 × 60 = 90600 s.
        verifyDuration(workbookCell(book, "B7"), 25 * 3600 + 10 * 60);
        QCOMPARE(text(workbookCell(book, "C7")), QStringLiteral("Toplam Kesinti Miktarı:"));
        // 14 comes from the person's own total field, not from summing the single day's 0.6.
        QCOMPARE(number(workbookCell(book, "D7")), 14.0);
        QCOMPARE(format(workbookCell(book, "D7")), QStringLiteral("0.00"));

        // The second person's captions are not written again.
        QCOMPARE(text(workbookCell(book, "A8")), QStringLiteral("0000000002"));
        // Person 2's empty total is written as a zero duration on the row after its card.
        verifyDuration(workbookCell(book, "B9"), 0);
        // An exact cell count catches stray cells, such as captions repeated for the second
        // person.
        QCOMPARE(book.value(QStringLiteral("cells")).toObject().size(), 26);
        // Column A must be at least as wide, in characters, as its longest label.
        QVERIFY(book.value(QStringLiteral("widths")).toObject().value(QStringLiteral("A")).toDouble()
                >= QStringLiteral("Toplam Süre Aşımı:").size());
    }

    void aReportWithoutDaysStartsItsTableUnderTheTitle()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
        // With no period text, the captions move up to row 3 and the data starts at row 4, so the
        // second card is in A5.
        QVERIFY(writeReportWorkbook(personnelList(persons), {}, path));
        const QJsonObject book = readWorkbook(path);
        QCOMPARE(text(workbookCell(book, "A3")), QStringLiteral("Kart No"));
        QCOMPARE(book.value(QStringLiteral("freeze")).toString(), QStringLiteral("A4"));
        QCOMPARE(text(workbookCell(book, "A5")), QStringLiteral("0000000002"));
    }

    void aFileThatCannotBeWrittenFailsAndIsLeftAlone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("folder missing") << QStringLiteral("yok/rapor.xlsx");
        // Here the target path itself is an existing directory, not a file.
        QTest::newRow("a folder") << QStringLiteral("klasor");
    }

    void aFileThatCannotBeWrittenFailsAndIsLeftAlone()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        // klasor is made for each row, so that the second row's path is a folder and the checks
        // below can show that it survives.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("klasor")));
        QVERIFY(!writeReportWorkbook(generalReport(persons), {}, dir.filePath(path)));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("klasor"))).isDir());
        // Afterwards only klasor may remain: no partial workbook and no leftover temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"klasor"});
    }
};

QTEST_GUILESS_MAIN(TestReportWorkbook)
#include "tst_reportworkbook.moc"
