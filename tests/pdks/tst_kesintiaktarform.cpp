/*
 * Drives the deduction transfer window against a main database where persons stay longer than the
 * day's budget and a PDKS database where two of them have matching cards, then checks the rows
 * left in PDKS personel_avans. Window builds both databases, seeds PDKS, and shows
 * Tkesintiaktarform; transfer() picks every person over a range and presses BitBtn3, and avans()
 * reads the PDKS table back as sorted strings. Tests cover how each run replaces earlier rows of
 * its posting date and field, card matching as the PDKS server compares, checks that stop a run
 * before changes, an insert that fails, and the same transfer run from the command line.
 */
#include "adminrun.h"
#include "deductionfixture.h"
#include "fixedclock.h"

#include "pdks/kesintiaktarform.h"
#include "pdks/pdksconnection.h"
#include "personnel/personsanddays.h"
#include "terminal/hesapform.h"
#include "widgets/datebox.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Persons 1 and 2 stay 25 minutes on 14 December against a day's budget of
// 10 (3.00 at 12.00 an hour); person 1 also 40 minutes on 10 December
// (6.00). Person 3 has no PDKS counterpart.
const char *rows = R"(
insert into gun (id, aciklama) values (1, 'Hafta İçi');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values (1, 2, '00:00', '23:59', '00:10', 0);
insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-10', 1), (1, '2026-12-14', 1);
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1) values
  (1, '0000000002', 'Ayşe', 'Kaya', 1, 12), (2, '0000000001', 'Ali', 'Şahin', 1, 12), (3, '0000000003', 'Can', 'Ak', 1, 12);
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, mesaj) values
  (1, '0000000002', '2026-12-14', '10:00', '10:25', 1, 0), (2, '0000000001', '2026-12-14', '11:00', '11:25', 1, 0),
  (3, '0000000003', '2026-12-14', '12:00', '12:25', 1, 0), (1, '0000000002', '2026-12-10', '10:00', '10:40', 1, 0);
)";

// PDKS persons 20 and 21 hold the cards of persons 1 and 2; person 22 is
// never chosen and keeps its row, as does the row of another payroll field.
const char *pdksRows = R"(
insert into kodlar_bordro (id, aciklama) values (199, 'Kesinti'), (200, 'Avans');
insert into personel_kartlari (id, kartno) values (20, '0000000002'), (21, '0000000001'), (22, '0000000099');
insert into personel_avans (personel_id, tarih, ucret, bordro_id) values (22, '2026-12-30', 1, 199), (20, '2026-12-30', 5, 200);
)";

// The seeded PDKS rows no run here should change: person 20's row of field 200 and person 22's row
// of field 199.
const QStringList untouched{"20|2026-12-30|5|200", "22|2026-12-30|1|199"};

const QDate day(2026, 12, 14);

// Same section as the shared helper but with the payroll field as a parameter and the day fixed at
// 30, so a test can name a field PDKS lacks.
QString pdksSection(const TestDatabase &pdks, const QString &bordroalani)
{
    const ConnectionSettings s = pdks.settings();
    return QStringLiteral("[personelesitle]\nserver=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\n"
                          "bordroalani=%6\naktarilacakgun=30\n")
        .arg(s.server)
        .arg(s.port)
        .arg(s.user, s.password, s.database, bordroalani);
}

struct Window
{
    // Members are built in declaration order, so form, built last, gets references to the fixture,
    // clock, hesapform and connection already constructed.
    explicit Window(const QString &bordroalani = QStringLiteral("199"))
        : f(QString::fromUtf8(rows), pdksSection(pdksDb, bordroalani))
        , form(*f.datalar, pdks, *f.ini, f.messages, clock, hesapform)
    {
        // Each statement is run on its own; the blank piece after the final ';' is skipped.
        for (const QString &statement : QString::fromUtf8(pdksRows).split(u';'))
            if (!statement.trimmed().isEmpty())
                pdksDb.exec(statement);
        form.show();
    }

    // Transfers every person's deductions of the days.
    void transfer(QDate from, QDate to)
    {
        // Shown again because a finished run hides the window, and later runs in the same test
        // need it visible.
        form.show();
        // Checking tumpersonel selects every person, so no card range has to be set.
        form.secim()->tumpersonel()->setChecked(true);
        form.secim()->tarihinden()->setDate(from);
        form.secim()->tarihine()->setDate(to);
        form.BitBtn3()->click();
    }

    // PDKS personel_avans, ordered, as "personel_id|tarih|ucret|bordro_id".
    QStringList avans()
    {
        // Opens the shared connection only when it is closed, so reading does not depend on
        // whether the form left it open.
        if (!pdks.isOpen() && !pdks.open(pdksDb.settings()))
            qFatal("cannot open the PDKS database");
        QSqlQuery query(pdks.pdksbaglanti());
        if (!query.exec(
                "select personel_id, tarih, ucret, bordro_id from personel_avans order by personel_id, bordro_id"))
            qFatal("cannot read personel_avans");
        QStringList result;
        // Amounts use 'g' with 6 digits, so 3.00 prints as "3" and 4.5 as "4.5", matching the
        // expected strings.
        while (query.next())
            result << QStringLiteral("%1|%2|%3|%4")
                          .arg(query.value(0).toString(), query.value(1).toDate().toString(Qt::ISODate),
                               QString::number(query.value(2).toDouble(), 'g', 6), query.value(3).toString());
        return result;
    }

    TestDatabase pdksDb{{QStringLiteral("pdks-schema")}};
    DeductionFixture f;
    // The form gets this fixed clock, so what it takes as now is the test day at 9:00 on every
    // run.
    FixedClock clock{QDateTime(day, QTime(9, 0))};
    Thesapform hesapform;
    PdksConnection pdks;
    Tkesintiaktarform form;
};

// Title and text, joined by "|", of the message a finished transfer shows.
const QString done = QStringLiteral("Kesinti Aktarımı|Kesintiler PDKS programına aktarılmıştır.");

} // namespace

class TestKesintiaktarform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Twice the same range, then another range with the same posting date:
    // each run leaves one row per matched person, with its own totals only,
    // and a person whose total became 0 loses the earlier row.
    void eachTransferReplacesTheRowsOfItsDateAndField()
    {
        Window w;
        // Persons 1 and 2 each stay 25 minutes against a 10-minute budget: 15 minutes at 12 an
        // hour is 3; person 3 has no PDKS card, so gets no row.
        const QStringList first{"20|2026-12-30|3|199", "20|2026-12-30|5|200", "21|2026-12-30|3|199",
                                "22|2026-12-30|1|199"};
        w.transfer(day, day);
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
        QCOMPARE(w.avans(), first);
        QCOMPARE(w.f.messages.informs, QStringList{done});
        // A successful run hides both the transfer window and hesapform.
        QVERIFY(!w.form.isVisible());
        QVERIFY(!w.hesapform.isVisible());

        // The same range again must leave the same rows, not a second row per person.
        w.transfer(day, day);
        QCOMPARE(w.avans(), first);

        // On the other day only person 1 stayed, 40 minutes: 30 over at 12 an hour is 6, and
        // person 21's row of field 199 disappears since its total is now 0.
        w.transfer(QDate(2026, 12, 10), QDate(2026, 12, 10));
        QCOMPARE(w.avans(), (QStringList{"20|2026-12-30|6|199", "20|2026-12-30|5|200", "22|2026-12-30|1|199"}));
        // Main totals follow the last run: 6 for person 1 and 0 for persons 2 and 3.
        QCOMPARE(w.f.rows("select toplamkesinti from personel_kartlari order by id", 3), (QStringList{"6", "0", "0"}));
    }

    // PDKS may hold a card with trailing blanks or in other letters; its
    // server takes it for the same card, and so does the transfer: the
    // person's earlier row of the date and field is replaced, not lost.
    void cardAsPdksComparesItIsReplacedNotLost_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("pdksCard");
        QTest::newRow("trailing blank") << "0000000001"
                                        << "0000000001 ";
        QTest::newRow("letter case") << "00000000ab"
                                     << "00000000AB";
    }
    void cardAsPdksComparesItIsReplacedNotLost()
    {
        QFETCH(QString, card);
        QFETCH(QString, pdksCard);
        Window w;
        // The main card and the PDKS card differ only by a trailing blank or letter case, which
        // the PDKS server takes for equal.
        w.f.db.exec(QStringLiteral("update personel_kartlari set kartno = '%1' where id = 2").arg(card));
        w.pdksDb.exec(QStringLiteral("update personel_kartlari set kartno = '%1' where id = 21").arg(pdksCard));
        // An earlier row of 9 for the same date and field, which the run must replace.
        w.pdksDb.exec("insert into personel_avans (personel_id, tarih, ucret, bordro_id) values "
                      "(21, '2026-12-30', 9, 199)");
        w.transfer(day, day);
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
        // Person 21 shows 3 once: the old 9 is gone and no second row was added.
        QCOMPARE(
            w.avans(),
            (QStringList{"20|2026-12-30|3|199", "20|2026-12-30|5|200", "21|2026-12-30|3|199", "22|2026-12-30|1|199"}));
    }

    void noChosenCardInPdksChangesNothingThereAndStillFinishes()
    {
        Window w;
        // Prefixing every PDKS card with X leaves no chosen card matched.
        w.pdksDb.exec("update personel_kartlari set kartno = concat('X', kartno)");
        w.transfer(day, day);
        QCOMPARE(w.avans(), untouched);
        QCOMPARE(w.f.messages.informs, QStringList{done});
        // Totals are still computed and stored in the main database, 3 for each person, though
        // nothing reached PDKS.
        QCOMPARE(w.f.rows("select toplamkesinti from personel_kartlari order by id", 3), (QStringList{"3", "3", "3"}));
    }

    void checksStopTheRunBeforeAnythingChanges_data()
    {
        QTest::addColumn<QString>("bordroalani");
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("warning");
        QTest::newRow("payroll field not in PDKS")
            << "55" << false
            << "UYARI|Seçilen bordro alanı PDKS'de bulunamadı. PDKS bağlantı ayarlarını kontrol ediniz.";
        // With the table emptied, checking every person still selects no one, which the run
        // refuses.
        QTest::newRow("everyone of an empty table") << "199" << true << "UYARI|Personel Seçimi Yapılmamış...";
    }

    void checksStopTheRunBeforeAnythingChanges()
    {
        QFETCH(QString, bordroalani);
        QFETCH(bool, emptyTable);
        QFETCH(QString, warning);
        Window w(bordroalani);
        if (emptyTable)
            w.f.db.exec("delete from personel_kartlari");
        w.transfer(day, day);
        QCOMPARE(w.f.messages.warnings, QStringList{warning});
        QVERIFY(w.f.messages.informs.isEmpty());
        QCOMPARE(w.avans(), untouched);
        // An empty hesapsonuc shows the run stopped before computing, and the window stays open
        // and usable.
        QCOMPARE(w.f.rows("select count(*) from hesapsonuc"), QStringList{"0"});
        QVERIFY(w.form.isVisible());
        QVERIFY(w.form.isEnabled());
    }

    void failingInsertLeavesTheEarlierRows()
    {
        Window w;
        w.transfer(day, day);
        const QStringList earlier = w.avans();
        // The trigger makes every insert into personel_avans fail with its own message.
        w.pdksDb.exec("create trigger avans_closed before insert on personel_avans for each row "
                      "signal sqlstate '45000' set message_text = 'avans kapali'");
        w.transfer(QDate(2026, 12, 10), QDate(2026, 12, 10));
        QCOMPARE(w.f.messages.errors.size(), 1);
        QVERIFY2(w.f.messages.errors.constFirst().contains("avans kapali"),
                 qPrintable(w.f.messages.errors.join(u'\n')));
        // The second run would have dropped person 21's row, yet every earlier row is still there,
        // so the removal is not kept when an insert fails.
        QCOMPARE(w.avans(), earlier);
        // The finished message is still shown after the error, while the window stays open and
        // hesapform stays hidden.
        QCOMPARE(w.f.messages.informs, QStringList{done});
        QVERIFY(w.form.isVisible());
        QVERIFY(w.form.isEnabled());
        QVERIFY(!w.hesapform.isVisible());
    }

    void scheduledRunTransfersLikeTheWindow()
    {
        Window w;
        const auto transfer = [&](const QStringList &arguments) {
            // admin runs the command-line program with this test's ini file and the transfer
            // command, and gives back its exit code and error output.
            const AdminRun run = admin(QStringList{"--ini", w.f.ini->path(), "transfer"} + arguments);
            return std::pair{run.exitCode, run.err};
        };
        // Without --to the run exits with 1, names the missing date, and leaves PDKS untouched.
        const auto [stopped, reason] = transfer({"--cards", "0000000002", "--from", "2026-12-14"});
        QCOMPARE(stopped, 1);
        QVERIFY2(reason.contains("Tarih Seçimi Yapılmamış..."), qPrintable(reason));
        QCOMPARE(w.avans(), untouched);

        const auto [code, text] = transfer({"--cards", "0000000002", "--from", "2026-12-14", "--to", "2026-12-14"});
        QVERIFY2(code == 0, qPrintable(text));
        QVERIFY(text.contains("Kesintiler PDKS programına aktarılmıştır."));
        // Only card 0000000002 was given, so only its PDKS person 20 gets a row of 3; person 21
        // gets none.
        QCOMPARE(w.avans(), (QStringList{"20|2026-12-30|3|199", "20|2026-12-30|5|200", "22|2026-12-30|1|199"}));
    }
};

QTEST_MAIN(TestKesintiaktarform)
#include "tst_kesintiaktarform.moc"
