/*
 * Tests the live daily-status form over a test database and line fixture. The form lists who is
 * inside with the over-limit rows first, and shows the visit, refusal and over-limit counts.
 * Minutes grow at each refresh. Card reads from the line are taken in without rereading the day.
 * The form saves the list as CSV or a workbook together with a chart PNG, reports unwritable
 * files, and reports a failed refresh only once. Window builds the fixture and the form and fixes
 * the clock at 13:30 of the fixture day.
 */
#include "gridcaptions.h"
#include "linefixture.h"
#include "workbookcells.h"

#include "deductions/gunlukdurumform.h"
#include "deductions/iceridelistesi.h"
#include "widgets/gridstyle.h"

#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// At 13:30 three persons are inside: Ali since 11:50 under the count rule
// (15 minutes a visit), Ayşe since 13:20 after 8 minutes at 13:00 under the
// minute rule (15 minutes shared), Zeynep since 13:24. Can was refused; a
// visit of yesterday was never closed.
const char *day = R"(
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) values (4, '0000000444', 'Zeynep', 'Ay', 1);
insert into kapilar (id, kapiadi) values (8, 'WC Kadın');
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, mesaj) values
  (1, '0000123456', '2026-12-14', '13:00', '13:08', 1, 7, 0), (1, '0000123456', '2026-12-14', '13:20', null, 1, 7, 0),
  (2, '0000123457', '2026-12-14', '11:50', null, 1, 8, 0), (4, '0000000444', '2026-12-14', '13:24', null, 1, 8, 0),
  (3, '0000000099', '2026-12-14', '13:15', null, 0, 7, 1), (4, '0000000444', '2026-12-13', '13:00', null, 1, 8, 0);
)";

// Reads every column of row r as display text, in column order.
QStringList row(const QAbstractItemModel &model, int r)
{
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(r, c).data().toString();
    return cells;
}

struct Window
{
    // Members are built in declaration order, so f exists before form takes references to its
    // database wrapper, messages, terminal errors and clock.
    explicit Window(const QString &extraSql = {})
        : f(extraSql)
        , form(*f.datalar, f.messages, f.terminals->errors(), f.clock)
    {
        // The clock is set after construction but before any test calls show.
        f.clock.moment = QDateTime(LineFixture::day, QTime(13, 30));
    }

    const QAbstractItemModel &model() const { return *form.liste()->model(); }

    LineFixture f;
    Tgunlukdurumform form;
};

} // namespace

class TestGunlukDurumForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsWhoIsInsideOverTheLimitFirst()
    {
        Window w(QString::fromUtf8(day));
        w.form.show();

        QCOMPARE(shownCaptions(*w.form.liste()),
                 (QStringList{"Kart No", "Adı Soyadı", "Tuvalet", "Giriş", "Süre (dk)", "Durum"}));
        // At 13:30 Ali has been in for 100 minutes against 15. Ayşe has been in for 10 minutes,
        // but only 7 of her 15 shared minutes are left after the 8 she used at 13:00. Zeynep's 6
        // minutes are within her limit. Can's refusal and yesterday's unclosed visit give no row.
        QCOMPARE(w.model().rowCount(), 3);
        QCOMPARE(row(w.model(), 0),
                 (QStringList{"0000123457", "Ali Şahin", "WC Kadın", "11:50", "100", "Sınırı aştı"}));
        QCOMPARE(row(w.model(), 1), (QStringList{"0000123456", "Ayşe Kaya", "WC", "13:20", "10", "Sınırı aştı"}));
        QCOMPARE(row(w.model(), 2), (QStringList{"0000000444", "Zeynep Ay", "WC Kadın", "13:24", "6", "Sınır içinde"}));
        // Only over-limit status cells carry a foreground colour. A row within its limit returns
        // no value for that role.
        QCOMPARE(w.model().index(1, 5).data(Qt::ForegroundRole).value<QColor>(), gridWarningColour());
        QVERIFY(!w.model().index(2, 5).data(Qt::ForegroundRole).isValid());

        // Four allowed visits today: Ayşe's two, Ali's and Zeynep's. Can's refused entry is
        // counted apart.
        QCOMPARE(w.form.ziyaretSayisi()->text(), QStringLiteral("4"));
        QCOMPARE(w.form.reddedilenGiris()->text(), QStringLiteral("1"));
        QCOMPARE(w.form.asimdakiKisi()->text(), QStringLiteral("2"));
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    void minutesGrowAtTheNextReading()
    {
        Window w(QString::fromUtf8(day));
        w.form.show();
        // After five more minutes a refresh turns Zeynep's 6 into 11. The other rows keep their
        // order, since she is still row 2.
        w.f.clock.moment = w.f.clock.moment.addSecs(5 * 60);
        w.form.yenile();
        QCOMPARE(w.model().index(2, 4).data().toString(), QStringLiteral("11"));
    }

    void aReadThroughTheLineAddsARowAndItsExitRemovesIt()
    {
        Window w;
        w.form.show();
        QCOMPARE(w.model().rowCount(), 0);

        // The read comes through the line asynchronously, so QTRY_COMPARE waits for the row. The
        // first read enters and the second, on 2, leaves.
        QVERIFY(!w.f.card(1, 123456, QTime(10, 0)).isEmpty());
        QTRY_COMPARE(w.model().rowCount(), 1);
        QCOMPARE(row(w.model(), 0), (QStringList{"0000123456", "Ayşe Kaya", "WC", "10:00", "0", "Sınır içinde"}));

        QVERIFY(!w.f.card(2, 123456, QTime(10, 5)).isEmpty());
        QTRY_COMPARE(w.model().rowCount(), 0);
        // The visit stays counted after its row is gone.
        QCOMPARE(w.form.ziyaretSayisi()->text(), QStringLiteral("1"));
    }

    void kaydetWritesTheListAsCsvAndTheChartAsPng()
    {
        Window w(QString::fromUtf8(day));
        w.form.show();
        const QString csv = w.f.dir.filePath(QStringLiteral("durum.csv"));
        // Replaces the save dialog with a function returning a fixed path. The chart goes beside
        // it under the same base name with .png.
        w.form.setKayitYeri([&](QWidget *) { return csv; });
        w.form.kaydet()->click();

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Kart No,Adı Soyadı,Tuvalet,Giriş,Süre (dk),Durum\r\n"
                                "0000123457,Ali Şahin,WC Kadın,11:50,100,Sınırı aştı\r\n"
                                "0000123456,Ayşe Kaya,WC,13:20,10,Sınırı aştı\r\n"
                                "0000000444,Zeynep Ay,WC Kadın,13:24,6,Sınır içinde\r\n"));
        const QImage chart(w.f.dir.filePath(QStringLiteral("durum.png")));
        // The PNG is written at the chart widget's own size.
        QCOMPARE(chart.size(), w.form.grafik()->size());
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    void kaydetWritesAWorkbookWhenTheNameSaysSo()
    {
        Window w(QString::fromUtf8(day));
        w.form.show();
        // The upper-case .XLSX still selects the workbook writer, so the extension is matched
        // regardless of case.
        const QString xlsx = w.f.dir.filePath(QStringLiteral("durum.XLSX"));
        w.form.setKayitYeri([&](QWidget *) { return xlsx; });
        w.form.kaydet()->click();
        QVERIFY(w.f.messages.errors.isEmpty());

        const QJsonObject book = readWorkbook(xlsx);
        QCOMPARE(workbookCell(book, "A1").value("value").toString(), QStringLiteral("Günlük Durum"));
        QCOMPARE(workbookCell(book, "A2").value("value").toString(), QStringLiteral("14.12.2026 13:30"));
        // Panes are frozen at A5 and rows 5 to 7 hold the three list rows, so A7 is Zeynep's card
        // number.
        QCOMPARE(book.value("freeze").toString(), QStringLiteral("A5"));
        QCOMPARE(workbookCell(book, "A7").value("value").toString(), QStringLiteral("0000000444"));
        const QJsonObject entry = workbookCell(book, "D7");
        QCOMPARE(entry.value("type").toString(), QStringLiteral("time"));
        // The entry time is stored as seconds since midnight: 13 * 3600 + 24 * 60 is 48240.
        QCOMPARE(entry.value("value").toDouble(), 13 * 3600 + 24 * 60.0);
        const QJsonObject minutes = workbookCell(book, "E7");
        QCOMPARE(minutes.value("type").toString(), QStringLiteral("int"));
        QCOMPARE(minutes.value("value").toInt(), 6);
        QVERIFY(QFile::exists(w.f.dir.filePath(QStringLiteral("durum.png"))));
    }

    void aFileThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("name");
        // The subdirectory yok does not exist, so both formats fail to open their file and report
        // the same message.
        QTest::newRow("csv") << QStringLiteral("yok/durum.csv");
        QTest::newRow("workbook") << QStringLiteral("yok/durum.xlsx");
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, name);
        Window w;
        w.form.show();
        const QString path = w.f.dir.filePath(name);
        w.form.setKayitYeri([&](QWidget *) { return path; });
        w.form.kaydet()->click();
        QCOMPARE(w.f.messages.errors, QStringList{QStringLiteral("Liste '%1' dosyasına yazılamadı.").arg(path)});
    }

    // A stored read is taken in as it comes, without reading the day again:
    // an exit written elsewhere shows only at the next reading.
    void readsAreTakenInWithoutReadingTheDayAgain()
    {
        // Adds Deniz Su, card 555, with no visits, so she can enter through the line.
        Window w(QString::fromUtf8(day)
                 + "insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) "
                   "values (5, '0000000555', 'Deniz', 'Su', 1)");
        w.form.show();
        QCOMPARE(w.model().rowCount(), 3);
        // Closes Zeynep's visit in the database behind the form's back. The form keeps showing her
        // until the next reading.
        w.f.db.exec("update personel_giriscikis set cikis_saat = '13:29' where personel_id = 4 and cikis_saat is null");

        // Ayşe leaves through the line and Deniz enters. The row count stays at 3 and the visit
        // count goes to 5, while Zeynep's row survives.
        QVERIFY(!w.f.card(2, 123456, QTime(13, 30)).isEmpty());
        QVERIFY(!w.f.card(1, 555, QTime(13, 30)).isEmpty());
        QCOMPARE(w.model().rowCount(), 3);
        QCOMPARE(row(w.model(), 0).first(), QStringLiteral("0000123457"));
        QCOMPARE(row(w.model(), 1).first(), QStringLiteral("0000000444"));
        QCOMPARE(row(w.model(), 2), (QStringList{"0000000555", "Deniz Su", "WC", "13:30", "0", "Sınır içinde"}));
        QCOMPARE(w.form.ziyaretSayisi()->text(), QStringLiteral("5"));

        // Rereading the day picks up Zeynep's exit, leaving Ali and Deniz.
        w.form.yenile();
        QCOMPARE(w.model().rowCount(), 2);
        QVERIFY(w.f.messages.errors.isEmpty());
        QCOMPARE(w.f.terminals->errors().count(), 0);
    }

    void aFailedReadingKeepsTheLastFiguresAndIsToldOnce()
    {
        Window w(QString::fromUtf8(day));
        w.form.show();
        // Renaming the table makes each reading fail. Two failed refreshes log one terminal error,
        // show nothing to the user and keep the three rows.
        w.f.db.exec(QStringLiteral("rename table personel_giriscikis to eski"));
        w.form.yenile();
        w.form.yenile();
        QCOMPARE(w.f.terminals->errors().count(), 1);
        QVERIFY(w.f.messages.errors.isEmpty());
        QCOMPARE(w.model().rowCount(), 3);

        // One good refresh in between rearms the report, so the next failure is logged again.
        w.f.db.exec(QStringLiteral("rename table eski to personel_giriscikis"));
        w.form.yenile();
        w.f.db.exec(QStringLiteral("rename table personel_giriscikis to eski"));
        w.form.yenile();
        QCOMPARE(w.f.terminals->errors().count(), 2);
    }
};

QTEST_MAIN(TestGunlukDurumForm)
#include "tst_gunlukdurumform.moc"
