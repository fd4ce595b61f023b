/*
 * Drives the detailed deduction report window through its report kinds and checks, click by click,
 * what each one stores, shows and exports, then compares the window's run with the admin run over
 * the same persons and days. Each Window owns a fresh fixture database, a clock fixed at 09:00 on
 * 14 December, a progress window and the report form built on those three. Dialogs the form opens
 * block inside the click, so a test arms whenModal before clicking, and the answer then comes from
 * the event loop. The hesapsonuc rows before and after a click show whether a run replaced
 * results.
 */
#include "adminrun.h"
#include "deductionfixture.h"
#include "fixedclock.h"
#include "workbookcells.h"

#include "deductions/ayrintiliraporform.h"
#include "deductions/report/qrapor.h"
#include "personnel/personelsecimform.h"
#include "personnel/personsanddays.h"
#include "terminal/hesapform.h"
#include "widgets/datebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Persons 1 and 2 hold cards in the opposite order of their ids; each
// stays 25 minutes on 14 December against a day's budget of 10 (3.00 at
// 12.00 an hour). Person 3 is never chosen. An old result of person 1
// shows whether the run replaced it.
const char *rows = R"(
insert into gun (id, aciklama) values (1, 'Hafta İçi');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values (1, 2, '00:00', '23:59', '00:10', 0);
insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-14', 1);
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1, toplamkesinti, kesintisuresi) values
  (1, '0000000002', 'Ayşe', 'Kaya', 1, 12, 99, '05:00'), (2, '0000000001', 'Ali', 'Şahin', 1, 12, 99, '05:00'),
  (3, '0000000003', 'Can', 'Ak', 1, 12, 99, '05:00');
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, mesaj) values
  (1, '0000000002', '2026-12-14', '10:00', '10:25', 1, 0), (2, '0000000001', '2026-12-14', '11:00', '11:25', 1, 0),
  (3, '0000000003', '2026-12-14', '12:00', '12:25', 1, 0);
insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, sureasimi, kesinti) values
  (1, '0000000002', '2026-12-14', '09:00', '09:50', '00:40:00', 8);
)";

// The only day with a plan and visits, so every report here covers just this day's rows.
const QDate day(2026, 12, 14);

// Answers the next modal window, once it shows, then closes it. The run
// lets events through while it computes, before its preview opens.
void whenModal(std::function<void(QWidget *)> answer)
{
    // Polls every 10 ms and re-arms itself until a modal window is active, so the answer waits for
    // whatever dialog the click opens, however long that takes to appear.
    QTimer::singleShot(10, [answer = std::move(answer)]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModal(std::move(answer));
            return;
        }
        answer(modal);
        // Closing the window lets the blocking call inside the click return, so the test can go
        // on.
        modal->close();
    });
}

// A report window on its own fixture; raportipi picks the report kind by number.
struct Window
{
    explicit Window(int raportipi)
        : hesapform()
        , form(*f.datalar, f.messages, clock, hesapform)
    {
        // ReportKind is built straight from the int, so the tests' values 1, 2 and 3 select kinds
        // by their number.
        form.setKind(ReportKind(raportipi));
        form.show();
    }

    void setDays(QDate from, QDate to)
    {
        // An invalid QDate leaves the box empty, which the form reports as a missing date.
        form.secim()->tarihinden()->setDate(from);
        form.secim()->tarihine()->setDate(to);
    }

    // Clicks "Rapor Çıkar"; the preview, if one opens, shows its title.
    QString report()
    {
        QString preview;
        // Armed before the click because the preview opens modally inside click() and would block
        // the test; the lambda writes preview through its reference while click() is still
        // running.
        whenModal([&](QWidget *modal) { preview = modal->windowTitle(); });
        form.raporcikarbuton()->click();
        QTest::qWait(0);
        // Empty when no modal window was answered during the click.
        return preview;
    }

    QByteArray exported(Tqrapor::Format format) const
    {
        // Every export goes to the same file in the fixture's temporary directory, so each call
        // overwrites the last one.
        const QString path = f.dir.filePath(QStringLiteral("window.csv"));
        if (!form.qrapor().exportTo(path, format))
            qFatal("cannot export");
        return contents(path);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

    QStringList results() const
    {
        // Only the columns a deduction writes, in id order, so a replaced result shows as new rows
        // with the old row gone.
        return f.rows("select personel_id, tarih, giris_saat, sureasimi, kesinti from hesapsonuc order by id", 3);
    }

    // Members are built in declaration order, so the fixture, clock and progress window exist
    // before form takes them in its constructor.
    DeductionFixture f{QString::fromUtf8(rows)};
    FixedClock clock{QDateTime(day, QTime(9, 0))};
    Thesapform hesapform;
    Tayrintiliraporform form;
};

// Person 1's seeded row as results() prints it; expecting it unchanged proves that nothing was
// deleted.
const QStringList oldResult{"1|2026-12-14|09:00:00|00:40:00|8"};

} // namespace

class TestAyrintiliraporform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksStopTheRunBeforeAnythingIsDeleted_data()
    {
        QTest::addColumn<bool>("everyone");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("no person") << false << day << day << QStringList{"UYARI|Personel Seçimi Yapılmamış..."};
        QTest::newRow("no first day") << true << QDate() << day << QStringList{"UYARI|Tarih Seçimi Yapılmamış..."};
        QTest::newRow("no last day") << true << day << QDate() << QStringList{"UYARI|Tarih Seçimi Yapılmamış..."};
        // Valid days in reverse order: the form warns about nothing, yet still stores nothing and
        // stays open.
        QTest::newRow("days reversed") << true << day << day.addDays(-1) << QStringList();
    }

    void checksStopTheRunBeforeAnythingIsDeleted()
    {
        QFETCH(bool, everyone);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, warnings);
        Window w(2);
        // false leaves the person choice empty, which gives the no-person warning.
        w.form.secim()->tumpersonel()->setChecked(everyone);
        w.setDays(from, to);
        w.form.raporcikarbuton()->click();
        // Each warning is collected as title|text; the check must stop the click before any
        // deletion, so oldResult survives every row.
        QCOMPARE(w.f.messages.warnings, warnings);
        QCOMPARE(w.results(), oldResult);
        QVERIFY(w.form.isVisible());
        QVERIFY(w.form.isEnabled());
    }

    void personnelListDeletesAndComputesNothing()
    {
        Window w(3);
        // The list kind hides the date group, so its window is shorter than the report window's
        // 241 pixels.
        QCOMPARE(w.form.size(), QSize(367, 160));
        QVERIFY(!w.form.secim()->tarihgrubu()->isVisible());
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Personel Listesi"));
        w.setDays(day, day);
        w.form.secim()->tumpersonel()->setChecked(true);
        // The list preview opens with the window's own title; the run must neither delete results
        // nor reset the card total of 99.
        QCOMPARE(w.report(), QStringLiteral("Personel Listesi"));
        QCOMPARE(w.results(), oldResult);
        QCOMPARE(w.f.rows("select toplamkesinti from personel_kartlari where id = 1"), QStringList{"99"});
        QVERIFY(!w.form.isVisible());
    }

    // The window's run and the scheduled run over the same persons and days
    // store the same rows and write the same report.
    void runRecomputesTheChosenAndReportsThemInCardOrder()
    {
        Window w(1);
        QCOMPARE(w.form.size(), QSize(367, 241));
        // Choosing cards 0000000001 to 0000000002 selects persons 2 and 1, since person 2 holds
        // the first card; person 3's card lies outside the range.
        whenModal([](QWidget *modal) {
            auto *secim = qobject_cast<Tpersonelsecimform *>(modal);
            QVERIFY(secim);
            secim->kartindan()->setCurrentIndex(secim->kartindan()->findText(QStringLiteral("0000000001")));
            secim->kartina()->setCurrentIndex(secim->kartina()->findText(QStringLiteral("0000000002")));
            secim->BitBtn1()->click();
        });
        w.form.secim()->personelsec()->click();
        w.setDays(day, day);
        QCOMPARE(w.report(), QStringLiteral("Ayrıntılı Kesinti Raporu"));
        // The collected errors become the failure text, so a failed run shows its statement and
        // not only missing rows.
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
        QVERIFY(!w.form.isVisible());
        QVERIFY(w.form.isEnabled());
        QVERIFY(!w.hesapform.isVisible());
        // The progress maximum equals the number of chosen persons.
        QCOMPARE(w.hesapform.ProgressBar1()->maximum(), 2);
        const QStringList stored = w.results();
        QCOMPARE(stored.size(), 2);
        // Each chosen person stays 25 minutes against a budget of 10: 15 minutes over at 12.00 an
        // hour is 15 × 0.20 = 3. Person 1's old 09:00 row is gone.
        QVERIFY(stored.at(0).endsWith(QStringLiteral("|00:15:00|3")));
        QCOMPARE(w.f.rows("select count(*) from hesapsonuc where personel_id = 3"), QStringList{"0"});

        const QByteArray fromWindow = w.exported(Tqrapor::Csv);
        const QString text = QString::fromUtf8(fromWindow);
        // The report lists persons by card number, so person 2 with card 0000000001 comes first.
        QVERIFY(text.indexOf(QStringLiteral("0000000001")) < text.indexOf(QStringLiteral("0000000002")));
        QVERIFY(!text.contains(QStringLiteral("0000000003")));

        const QString out = w.f.dir.filePath(QStringLiteral("admin.csv"));
        // The admin run gets the cards in the opposite order; its stored rows must still equal the
        // window's, in the same order, and its file must match byte for byte.
        const AdminRun run = admin({"--ini", w.f.ini->path(), "report", "--mode", "1", "--from", "2026-12-14", "--to",
                                    "2026-12-14", "--cards", "0000000002,0000000001", "--format", "csv", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(w.results(), stored);
        QCOMPARE(Window::contents(out), fromWindow);
    }

    void scheduledRunChecksLikeTheWindow()
    {
        DeductionFixture f{QString::fromUtf8(rows)};
        const QString out = f.dir.filePath(QStringLiteral("admin.csv"));
        // Mode 2 with --all but no --from must fail like the window's date check: exit code 1, the
        // same warning text, no output file and the single seeded row kept.
        const AdminRun run = admin({"--ini", f.ini->path(), "report", "--mode", "2", "--all", "--to", "2026-12-14",
                                    "--format", "csv", "--out", out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Tarih Seçimi Yapılmamış...")), qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(f.rows("select count(*) from hesapsonuc"), QStringList{"1"});
    }

    void scheduledRunWritesAWorkbook()
    {
        DeductionFixture f{QString::fromUtf8(rows)};
        const QString out = f.dir.filePath(QStringLiteral("admin.xlsx"));
        const AdminRun run = admin({"--ini", f.ini->path(), "report", "--mode", "2", "--all", "--from", "2026-12-14",
                                    "--to", "2026-12-14", "--format", "xlsx", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonObject book = readWorkbook(out);
        QCOMPARE(workbookCell(book, "A1").value("value").toString(), QStringLiteral("Genel Bazda Kesinti Raporu"));
        QCOMPARE(workbookCell(book, "A2").value("value").toString(), QStringLiteral("14.12.2026 - 14.12.2026"));
        // The freeze at A5 keeps the four rows above the data in view; the first data row is card
        // 0000000001.
        QCOMPARE(book.value("freeze").toString(), QStringLiteral("A5"));
        QCOMPARE(workbookCell(book, "A5").value("value").toString(), QStringLiteral("0000000001"));
        QCOMPARE(workbookCell(book, "D5").value("format").toString(), QStringLiteral("[h]:mm"));
        const QJsonObject amount = workbookCell(book, "E5");
        // The amount is the number 3 (15 minutes over at 0.20 a minute) in a two-decimal format,
        // while column D uses an hours format that can pass 24.
        QCOMPARE(amount.value("value").toDouble(), 3.0);
        QCOMPARE(amount.value("format").toString(), QStringLiteral("0.00"));
    }

    void databaseErrorRestoresTheWindows()
    {
        Window w(2);
        // Without the visits table the run fails on the database.
        w.f.db.exec("drop table personel_giriscikis");
        w.form.secim()->tumpersonel()->setChecked(true);
        w.setDays(day, day);
        w.form.raporcikarbuton()->click();
        // Exactly one error is shown, and both windows return to how they were before the click:
        // the form visible and enabled, the progress window hidden.
        QCOMPARE(w.f.messages.errors.size(), 1);
        QVERIFY(w.form.isVisible());
        QVERIFY(w.form.isEnabled());
        QVERIFY(!w.hesapform.isVisible());
    }
};

QTEST_MAIN(TestAyrintiliraporform)
#include "tst_ayrintiliraporform.moc"
