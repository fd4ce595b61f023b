/*
 * Tests Tqrapor, the deduction report. It has three layouts chosen by number: detailed, general
 * and personnel list. These are exported as CSV, text, HTML and PDF. The tests check ordering by
 * card number, headings on empty reports, names made harmless as formulas, and batched reading of
 * many persons. They also check PDF paging, wrapping of long cell texts, refusal of unwritable
 * paths, exceptions from failing queries and the preview dialog's actions. Report fills a test
 * database, writes an ini file, then builds Tdatalar and Tqrapor on its connection.
 */
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "deductions/report/qrapor.h"
#include "deductions/report/qraporlayouts.h"
#include "deductions/report/reportpainter.h"
#include "deductions/report/reportrun.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Three persons whose ids run against their card numbers; the second card
// has no code rows and an overrun total past a day, the third no results. Results of 4 and 7 March lie
// outside the reported days, 5 and 6 March.
struct Report
{
    // Ids run against card numbers, so id 2 holds card 0000000001 and sorting by card is visible.
    // Company 9 has no code row.
    Report()
    {
        db.exec("insert into grup (id, aciklama) values (1, 'Vardiya A')");
        db.exec("insert into kodlar_sirket (id, aciklama) values (1, 'Merkez')");
        db.exec("insert into kodlar_departman (id, aciklama) values (1, 'Üretim')");
        db.exec("insert into kodlar_bolum (id, aciklama) values (1, 'Montaj')");
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi, sirket_kod, departman_kod, bolum_kod, "
                "hesap_kod, kesintisuresi, toplamkesinti) values "
                "(1, '0000000003', 'Can', 'Su', 1, 1, 1, 1, '00:17:00', 3.4), "
                "(2, '0000000001', 'Ali', 'Işık, Jr', 9, 1, null, 1, '25:10:00', 14), "
                "(3, '0000000002', 'Ayşe', 'Kaya', null, null, null, null, '00:00:00', 0)");
        db.exec("insert into hesapsonuc (id, personel_id, kartno, tarih, giris_saat, cikis_saat, sureasimi, kesinti) "
                "values (10, 1, '0000000003', '2007-03-06', '09:00:00', '09:08:00', '00:00:00', 0), "
                "(11, 1, '0000000003', '2007-03-05', '16:00:00', '16:03:00', '00:03:00', 0.6000000000000001), "
                "(12, 1, '0000000003', '2007-03-07', '10:00:00', '10:30:00', '00:20:00', 4), "
                "(13, 2, '0000000001', '2007-03-05', '11:00:00', '11:04:00', '00:04:00', 0.8), "
                "(14, 2, '0000000001', '2007-03-04', '11:00:00', '11:04:00', '00:04:00', 0.8)");
        // The order matters: the ini is written into the temporary directory, Tdatalar reads it,
        // and Tqrapor uses Tdatalar's connection. db, dir and messages are declared first, so they
        // exist by now.
        ini = std::make_unique<IniFile>(db.writeIni(dir));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        qrapor = std::make_unique<Tqrapor>(datalar->baglanti(), messages);
    }

    // The default ids come in id order. The reported days are 5 and 6 March 2007.
    void open(int raportipi, const QList<qlonglong> &personIds = {1, 3, 2})
    {
        qrapor->open(ReportKind(raportipi), personIds, QDate(2007, 3, 5), QDate(2007, 3, 6));
    }

    // Takes every person's id from ReportRun instead of a fixed list.
    void openEveryone(int raportipi) { open(raportipi, ReportRun(datalar->baglanti(), DeductionRun::of(datalar->roadSettings()), messages).everyone()); }

    // Every export goes to the same file, rapor, overwriting the last one. A failure stops the
    // test run with qFatal.
    QByteArray exported(Tqrapor::Format format) const
    {
        const QString path = dir.filePath(QStringLiteral("rapor"));
        if (!qrapor->exportTo(path, format))
            qFatal("cannot export to %s", qPrintable(path));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    std::unique_ptr<Tqrapor> qrapor;
};

// Splits on CRLF and drops the empty piece that the final CRLF leaves.
QStringList records(const QByteArray &csv)
{
    QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QStringList detailHeadings{"Tarih", "Giriş Saati", "Çıkış Saati", "Süre Aşımı", "Kesinti"};
const QStringList generalHeadings{"Kart No", "Adı", "Soyadı", "Toplam Süre Aşımı", "Toplam Kesinti Ücreti"};
const QStringList listHeadings{"Kart No", "Adı", "Soyadı", "Şirket", "Departman", "Bölüm", "Hesap Grubu"};
const QString detailTitle = QStringLiteral("Ayrıntılı Kesinti Raporu");
const QString generalTitle = QStringLiteral("Genel Bazda Kesinti Raporu");
const QString listTitle = QStringLiteral("Personel Listesi");

} // namespace

Q_DECLARE_METATYPE(ReportBand)

class TestQrapor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvHoldsEachLayoutInCardOrder_data()
    {
        QTest::addColumn<int>("raportipi");
        QTest::addColumn<QList<qlonglong>>("personIds");
        QTest::addColumn<QStringList>("expected");
        const QList<qlonglong> everyone{1, 3, 2};
        const QString heads = detailHeadings.join(u',');
        // Totals come from the person's card and not from the listed rows: card 1 has one 0.80 row
        // but totals 25:10:00 and 14.00. Hours run past 24, and 0.6000000000000001 prints as 0.60.
        // The surname holding a comma is quoted.
        const QStringList detailed{detailTitle,
                                   "0000000001,Ali,\"Işık, Jr\"",
                                   heads,
                                   "05.03.2007,11:00:00,11:04:00,00:04:00,0.80",
                                   "Toplam Süre Aşımı: 25:10:00,Toplam Kesinti Miktarı: 14.00 YTL",
                                   "0000000002,Ayşe,Kaya",
                                   heads,
                                   "Toplam Süre Aşımı: 00:00:00,Toplam Kesinti Miktarı: 0.00 YTL",
                                   "0000000003,Can,Su",
                                   heads,
                                   "06.03.2007,09:00:00,09:08:00,00:00:00,0.00",
                                   "05.03.2007,16:00:00,16:03:00,00:03:00,0.60",
                                   "Toplam Süre Aşımı: 00:17:00,Toplam Kesinti Miktarı: 3.40 YTL"};
        QTest::newRow("detailed") << 1 << everyone << detailed;
        // Card 3's results lie in the reported days too.
        QTest::newRow("detailed, cards 1 and 2 chosen") << 1 << QList<qlonglong>{3, 2} << detailed.first(8);
        QTest::newRow("general") << 2 << everyone
                                 << QStringList{generalTitle, generalHeadings.join(u','),
                                                "0000000001,Ali,\"Işık, Jr\",25:10:00,14.00 YTL",
                                                "0000000002,Ayşe,Kaya,00:00:00,0.00 YTL",
                                                "0000000003,Can,Su,00:17:00,3.40 YTL"};
        // An unknown company code or a null department prints as an empty field. hesap_kod 1
        // prints the group's aciklama.
        QTest::newRow("personnel list") << 3 << everyone
                                        << QStringList{listTitle, listHeadings.join(u','),
                                                       "0000000001,Ali,\"Işık, Jr\",,Üretim,,Vardiya A",
                                                       "0000000002,Ayşe,Kaya,,,,",
                                                       "0000000003,Can,Su,Merkez,Üretim,Montaj,Vardiya A"};
    }

    void csvHoldsEachLayoutInCardOrder()
    {
        QFETCH(int, raportipi);
        QFETCH(QList<qlonglong>, personIds);
        QFETCH(QStringList, expected);
        Report report;
        report.open(raportipi, personIds);
        QCOMPARE(records(report.exported(Tqrapor::Csv)), expected);
    }

    void textAndHtmlHoldTitleHeadingsAndCardsInOrder_data()
    {
        QTest::addColumn<int>("raportipi");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("texts");
        // Each case is made once for text and once for HTML.
        for (const auto &[format, name] : {std::pair{Tqrapor::Text, "text"}, std::pair{Tqrapor::Html, "html"}}) {
            QTest::addRow("detailed %s", name)
                << 1 << int(format) << detailTitle << detailHeadings << QStringList{"0000000001",
                                                                                    "0.80",
                                                                                    "0000000002",
                                                                                    "Toplam Süre Aşımı: 00:00:00",
                                                                                    "Toplam Kesinti Miktarı: 0.00 YTL",
                                                                                    "0000000003",
                                                                                    "06.03.2007",
                                                                                    "05.03.2007"};
            QTest::addRow("general %s", name)
                << 2 << int(format) << generalTitle << generalHeadings
                << QStringList{"0000000001", "0000000002", "00:00:00", "0.00 YTL", "0000000003", "3.40 YTL"};
            QTest::addRow("personnel list %s", name) << 3 << int(format) << listTitle << listHeadings
                                                     << QStringList{"0000000001", "0000000002", "0000000003", "Merkez"};
        }
    }

    void textAndHtmlHoldTitleHeadingsAndCardsInOrder()
    {
        QFETCH(int, raportipi);
        QFETCH(int, format);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, texts);
        Report report;
        report.open(raportipi);
        const QString exported = QString::fromUtf8(report.exported(Tqrapor::Format(format)));
        // Headings only need to follow the title. Texts must follow one another, each searched
        // from the previous match. HTML-escaping the sought texts lets one list serve both
        // formats.
        qsizetype at = exported.indexOf(title);
        QVERIFY(at >= 0);
        for (const QString &heading : headings)
            QVERIFY2(exported.indexOf(heading.toHtmlEscaped(), at) > at, qPrintable(heading));
        for (const QString &text : texts) {
            const qsizetype next = exported.indexOf(text.toHtmlEscaped(), at);
            QVERIFY2(next > at, qPrintable(text));
            at = next;
        }
    }

    // A name typed into the personnel table or brought from PDKS reaches
    // every export as text, never as a formula a spreadsheet would run;
    // numbers and amounts stay as they are.
    void namesReachEveryExportAsText_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        // A leading = or - gets an apostrophe. CSV also doubles the quotes, and HTML escapes them
        // as &quot;.
        QTest::newRow("csv") << int(Tqrapor::Csv)
                             << "0000000001,\"'=HYPERLINK(\"\"x\"\",\"\"A\"\")\",'-Işık,25:10:00,14.00 YTL\r\n";
        QTest::newRow("text") << int(Tqrapor::Text) << "0000000001     '=HYPERLINK(\"x\",\"A\") '-Işık";
        QTest::newRow("html") << int(Tqrapor::Html)
                              << "<td>'=HYPERLINK(&quot;x&quot;,&quot;A&quot;)</td><td>'-Işık</td>";
    }
    void namesReachEveryExportAsText()
    {
        QFETCH(int, format);
        QFETCH(QString, expected);
        Report report;
        report.db.exec("update personel_kartlari set adi = '=HYPERLINK(\"x\",\"A\")', soyadi = '-Işık' "
                       "where id = 2");
        report.open(2);
        const QString exported = QString::fromUtf8(report.exported(Tqrapor::Format(format)));
        QVERIFY2(exported.contains(expected), qPrintable(exported));
    }

    void reportWithoutPersonsStillHasItsHeadings_data()
    {
        QTest::addColumn<int>("raportipi");
        QTest::addColumn<QStringList>("expected");
        // With no persons the detailed layout has no heading line at all, while the PDF export
        // still produces a document.
        QTest::newRow("detailed") << 1 << QStringList{detailTitle};
        QTest::newRow("general") << 2 << QStringList{generalTitle, generalHeadings.join(u',')};
        QTest::newRow("personnel list") << 3 << QStringList{listTitle, listHeadings.join(u',')};
    }

    void reportWithoutPersonsStillHasItsHeadings()
    {
        QFETCH(int, raportipi);
        QFETCH(QStringList, expected);
        Report report;
        report.open(raportipi, {});
        QCOMPARE(records(report.exported(Tqrapor::Csv)), expected);
        QVERIFY(report.exported(Tqrapor::Pdf).startsWith("%PDF"));
    }

    void everyoneIsEveryPerson()
    {
        Report report;
        report.openEveryone(3);
        // Three persons plus the title and heading lines.
        QCOMPARE(records(report.exported(Tqrapor::Csv)).size(), 5);
    }

    // The results are read a few hundred persons at a time; the persons past
    // the first reading keep theirs.
    void detailedReportHoldsTheResultsOfManyPersons()
    {
        Report report;
        // Adds persons with ids 100 to 1300, card numbers padded to ten digits. Each gets one
        // result on 6 March at 10:00, 1201 rows that no earlier person shares.
        report.db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) "
                       "select seq, lpad(seq, 10, '0'), 'Ad', 'Soyad' from seq_100_to_1300");
        report.db.exec(
            "insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, sureasimi, kesinti) "
            "select seq, lpad(seq, 10, '0'), '2007-03-06', '10:00:00', '10:05:00', '00:00:00', 0 "
            "from seq_100_to_1300");
        report.openEveryone(1);
        QCOMPARE(records(report.exported(Tqrapor::Csv)).filter(QStringLiteral("06.03.2007,10:00:00")).size(), 1201);
    }

    void pdfHasAPageForEveryFiftyOnePersons()
    {
        Report report;
        QString values;
        // Cards 10 to 109 add 100 persons to the three already there.
        for (int card = 10; card < 110; ++card)
            values += QStringLiteral("%1('%2', 'Ad', 'Soyad')")
                          .arg(values.isEmpty() ? "" : ",")
                          .arg(card, 10, 10, QChar(u'0'));
        report.db.exec("insert into personel_kartlari (kartno, adi, soyadi) values " + values);
        report.openEveryone(2);
        const QByteArray pdf = report.exported(Tqrapor::Pdf);
        QVERIFY(pdf.startsWith("%PDF"));
        // 103 persons under the headings: 51, 51 and 1.
        QCOMPARE(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
    }

    void longTextsReachThePageWhole_data()
    {
        // Twenty and thirty W characters are wider than their columns. The Turkish capitals check
        // that wide glyphs are measured.
        ReportPerson person;
        person.kartno = QStringLiteral("0000000001");
        person.adi = QStringLiteral("Abdurrahman Gazi");
        person.soyadi = QString(20, u'W');
        person.sirket = QStringLiteral("ĞÜŞİ ĞÜŞİ ĞÜŞİ ĞÜŞİ ĞÜŞİ ĞÜŞİ");
        person.departman = QString(30, u'W');
        person.bolum = QStringLiteral("Montaj");
        person.grup = QStringLiteral("ÜRETİM PLANLAMA VE KONTROLLERİ");
        QTest::addColumn<ReportBand>("band");
        QTest::addColumn<QList<int>>("wrapped");
        // The lists give the cell indices that must take more than one line. In the detailed band
        // nothing wraps. In the personnel list the card and bölüm cells stay on one line.
        QTest::newRow("detailed, bold names") << detailedReport({person}, {}).body.at(1) << QList<int>{};
        QTest::newRow("general") << generalReport({person}).body.first() << QList<int>{2};
        QTest::newRow("personnel list") << personnelList({person}).body.first() << QList<int>{1, 2, 3, 4, 6};
    }

    // Every character of every cell is printed; the texts too wide for
    // their columns go on to further lines.
    void longTextsReachThePageWhole()
    {
        QFETCH(ReportBand, band);
        QFETCH(QList<int>, wrapped);
        // A 300 dpi PDF writer into memory supplies the paint metrics for measuring. Nothing is
        // kept.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        const QList<QStringList> printed = printedLines(band, writer);
        QCOMPARE(printed.size(), band.cells.size());
        for (qsizetype cell = 0; cell < printed.size(); ++cell) {
            const QString text = band.cells.at(cell).text;
            QString lines = printed.at(cell).join(QString());
            // No ellipsis may appear, and the text must come back whole. Spaces are ignored, since
            // breaking lines may drop or move them.
            QVERIFY2(!lines.contains(u'…'), qPrintable(lines));
            QCOMPARE(lines.remove(u' '), QString(text).remove(u' '));
            if (wrapped.contains(int(cell)))
                QVERIFY2(printed.at(cell).size() > 1, qPrintable(text));
        }
    }

    void unwritableFileIsRefused()
    {
        Report report;
        report.open(2);
        // The directory yok does not exist, so exportTo returns false instead of throwing.
        QVERIFY(!report.qrapor->exportTo(report.dir.filePath(QStringLiteral("yok/rapor.csv")), Tqrapor::Csv));
    }

    void failingQueryThrows()
    {
        Report report;
        // The personnel list joins kodlar_bolum, so dropping it makes open throw DatabaseError.
        report.db.exec("drop table kodlar_bolum");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, report.open(3));
    }

    void previewOffersPrintingAndSavingInEveryFormat()
    {
        Report report;
        QStringList saves;
        bool printable = false;
        // The zero timer fires once the modal preview has started its own event loop. It reads the
        // Print action and the save menu of the tool button named kaydet, then rejects the dialog
        // so preview returns.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (const QAction *action : dialog->findChildren<QAction *>())
                printable = printable || action->text() == QPrintPreviewDialog::tr("Print");
            const auto *save = dialog->findChild<QToolButton *>(QStringLiteral("kaydet"));
            QVERIFY(save && save->menu());
            for (const QAction *action : save->menu()->actions())
                saves << action->text();
            dialog->reject();
        });
        report.qrapor->preview(ReportKind::Genel, {1}, QDate(2007, 3, 5), QDate(2007, 3, 6));
        QVERIFY(printable);
        QCOMPARE(saves, (QStringList{"Düz Metin", "CSV", "HTML", "PDF", "Excel Çalışma Kitabı"}));
        // After the preview the report holds the general layout.
        QCOMPARE(report.qrapor->layout().title, generalTitle);
    }
};

QTEST_MAIN(TestQrapor)
#include "tst_qrapor.moc"
