/*
 * Tests DeductionRun, which recomputes the hesapsonuc rows and the card totals of chosen persons
 * over a range of days. Each test builds a fixture database from the base plans and persons plus
 * its own visits, runs the computation and reads the stored rows back as text. Hand-traced cases
 * check single rules; a seeded random sample and 250 generated persons are compared with perDayRun
 * at 17 digits. Other tests cover progress callbacks, failures thrown as DatabaseError with old
 * rows and totals kept, batching, and the run's own connections while the caller's event loop
 * turns.
 */
#include "deductionfixture.h"

#include "data/databaseerror.h"
#include "deductions/deductionrun.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Every run starts on this Monday; the base plans cover it and the two days after it.
const QDate monday(2026, 12, 14);

// Group 1 plans day type 1 (the break 12:00-12:30; 08:00-12:00 two visits
// of 10 minutes, 12:00-18:00 a budget of 30) on Monday and Tuesday; group 2
// plans day type 2 (no break, no allowance all day) Monday to Wednesday;
// group 9 plans nothing. Persons 1 and 2 work in group 1, 3 in group 9, 4
// in group 2; all earn 12.00 an hour and show old totals.
const char *base = R"(
insert into gun (id, aciklama) values (1, 'Hafta İçi'), (2, 'Sıkı');
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values
  (1, 1, '08:00', '12:00', '00:10', 2), (1, 2, '12:00', '18:00', '00:30', 0), (2, 2, '00:00', '23:59', '00:00', 0);
insert into plan (grup_id, tarih, gun_id) values
  (1, '2026-12-14', 1), (1, '2026-12-15', 1), (2, '2026-12-14', 2), (2, '2026-12-15', 2), (2, '2026-12-16', 2);
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1, toplamkesinti, kesintisuresi) values
  (1, '0000000001', 'Ayşe', 'Kaya', 1, 12, 99, '05:00'), (2, '0000000002', 'Ali', 'Şahin', 1, 12, 99, '05:00'),
  (3, '0000000003', 'Can', 'Ak', 9, 12, 99, '05:00'), (4, '0000000004', 'Efe', 'Su', 2, 12, 99, '05:00');
)";

// Builds one visit insert; the card number is nine zeros followed by the id, which matches the
// ten-digit cards of persons 1 to 4. An empty time becomes SQL null, which gives open or
// entry-less visits; the defaults make an allowed visit with mesaj 0.
QString visit(int person, const QString &day, const QString &entry, const QString &exit, int mesaj = 0, int izin = 1)
{
    const auto time = [](const QString &t) { return t.isEmpty() ? QStringLiteral("null") : u'\'' + t + u'\''; };
    return QStringLiteral("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                          "giris_izin, mesaj) values (%1, '000000000%1', '%2', %3, %4, %5, %6);")
        .arg(person)
        .arg(day, time(entry), time(exit))
        .arg(izin)
        .arg(mesaj);
}

QString mondayVisit(int person, const QString &entry, const QString &exit, int mesaj = 0, int izin = 1)
{
    return visit(person, QStringLiteral("2026-12-14"), entry, exit, mesaj, izin);
}

// 250 more persons, 11 to 260, in groups 1 and 2 by turns, each with a
// Monday visit of 0 to 39 minutes past 09:00; every seventh a Tuesday visit
// too.
QString manyPersons()
{
    // The sequence table gives ids 11 to 260; 1 + seq % 2 alternates groups 2 and 1. Exits are
    // 32400 seconds (09:00) plus seq % 40 minutes, so person 11 stays 11 minutes and person 40
    // none. Ids 5 to 10 have no card row, so a run over ids 1 to 260 finds 254 persons.
    return QString::fromUtf8(base) + QStringLiteral(R"(
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1)
  select seq, lpad(seq, 10, '0'), 'Ad', 'Soyad', 1 + seq % 2, 12 from seq_11_to_260;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, mesaj)
  select seq, lpad(seq, 10, '0'), '2026-12-14', '09:00', sec_to_time(32400 + 60 * (seq % 40)), 1, 0
  from seq_11_to_260;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, mesaj)
  select seq, lpad(seq, 10, '0'), '2026-12-15', '13:00', '13:45', 1, 0 from seq_11_to_260 where seq % 7 = 0;)");
}

QString workedExample()
{
    // Person 1's Monday under day type 1, inserted out of time order. The 10:00 visit is the
    // second allowed 10-minute one, 5 over; 11:00 is a third, all 4 over; 12:05 lies in the break;
    // from 12:25 only the 15 minutes after the break count toward the 30 budget; the open 14:00
    // visit counts 20, 5 over the 15 left; 16:00's 3 are all over. At 0.20 a minute: 1 + 0.8 + 1 +
    // 0.6 = 3.4 for 17 minutes.
    return mondayVisit(1, "16:00", "16:03") + mondayVisit(1, "12:25", "12:45") + mondayVisit(1, "09:00", "09:08", 12345)
        + mondayVisit(1, "14:00", {}) + mondayVisit(1, "11:00", "11:04") + mondayVisit(1, "10:00", "10:15")
        + mondayVisit(1, "12:05", "12:20");
}

// The rows of the range run for the listed persons.
QStringList computed(DeductionFixture &f, const QList<qlonglong> &ids, QDate from, QDate to)
{
    // Reading by id shows the order in which the run inserted its rows.
    f.deductionRun().run(ids, from, to);
    return f.rows("select tarih, giris_saat, cikis_saat, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj "
                  "from hesapsonuc order by id");
}

// Five varied days of four persons: overlapping breaks, rules with
// equal starts, a doubled plan row, special plans, open, empty and reversed
// visits, visits not allowed.
QString sample()
{
    // Day type 2 gains overlapping breaks and an early rule, type 1 a second rule starting at
    // 08:00 like its first, group 1 a second plan row on Monday, and persons 2, 3 and 4 special
    // plans.
    QString sql = QString::fromUtf8(base) + QStringLiteral(R"(
insert into mola (gun_id, basla, bitis) values (2, '15:00', '15:20'), (2, '10:00', '10:30'), (2, '10:15', '10:45');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values
  (2, 1, '00:00', '12:00', '00:05', 3), (1, 1, '08:00', '09:00', '00:02', 1);
insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-14', 2);
insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values
  (2, 1, '09:00', '17:00', '00:07', 2, '2026-12-14'), (2, 2, '09:00', '17:00', '00:20', 0, '2026-12-14'),
  (3, 2, '00:00', '23:59', '00:00', 0, '2026-12-14'), (4, 1, '10:00', '16:00', '00:03', 1, '2026-12-15');
)");
    // The fixed seed gives every call the same visits, so the batched and per-day fixtures hold
    // equal data. Days 13 and 17 have no plan rows.
    QRandomGenerator random(13);
    for (int person = 1; person <= 4; ++person)
        for (int day = 13; day <= 17; ++day)
            for (int i = 0; i < 12; ++i) {
                // Entries fall between 07:00 and 23:59; exits run from 5 minutes before the entry
                // to 49 after it, so some visits are reversed, and they are capped at 23:59.
                const int entry = 7 * 60 + int(random.bounded(17 * 60));
                const int exit = entry + int(random.bounded(-5, 50));
                // kind 0 drops the entry, 1 the exit and 2 marks the visit not allowed, each about
                // once in 12; the rest are ordinary visits with a random mesaj.
                const int kind = int(random.bounded(12));
                const auto clock = [](int m) {
                    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QChar(u'0'));
                };
                sql += visit(person, QStringLiteral("2026-12-%1").arg(day), kind == 0 ? QString() : clock(entry),
                             kind == 1 ? QString() : clock(std::min(exit, 23 * 60 + 59)),
                             int(random.bounded(-20000, 20000)), kind == 2 ? 0 : 1);
            }
    return sql;
}

} // namespace

class TestDeductionRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stored_data()
    {
        QTest::addColumn<QString>("visits");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("person");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");

        // Columns as computed() selects them: day, entry, exit, suresay, girishesap, surehesap,
        // sureasimi, kesinti, mesaj.
        const QStringList example{"2026-12-14|09:00:00|09:08:00|00:08:00|1|00:08:00|00:00:00|0|2345",
                                  "2026-12-14|10:00:00|10:15:00|00:15:00|1|00:15:00|00:05:00|1|0",
                                  "2026-12-14|11:00:00|11:04:00|00:04:00|1|00:04:00|00:04:00|0.8|0",
                                  "2026-12-14|12:05:00|12:20:00|00:15:00|0|00:00:00|00:00:00|0|0",
                                  "2026-12-14|12:25:00|12:45:00|00:20:00|1|00:15:00|00:00:00|0|0",
                                  "2026-12-14|14:00:00|14:20:00|00:20:00|1|00:20:00|00:05:00|1|0",
                                  "2026-12-14|16:00:00|16:03:00|00:03:00|1|00:03:00|00:03:00|0.6|0"};
        QTest::newRow("worked example") << workedExample() << QString() << 1 << monday << example << "3.4|00:17:00";
        QStringList fullCharge = example;
        // With kotaasimi=1 the second 10-minute visit is charged in full: 15 minutes, 3 instead of
        // 1, raising the totals to 5.4 and 27 minutes.
        fullCharge[1] = "2026-12-14|10:00:00|10:15:00|00:15:00|1|00:15:00|00:15:00|3|0";
        QTest::newRow("kotaasimi") << workedExample() << "[ayarlar]\nkotaasimi=1" << 1 << monday << fullCharge
                                   << "5.4|00:27:00";
        // Group 9 has no plan row on Monday, so nothing is charged and that day's special plan is
        // not used either.
        QTest::newRow("no plan row, its special plan unread")
            << mondayVisit(3, "09:00", "09:30")
                + "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values "
                  "(3, 2, '00:00', '23:59', '00:00', 0, '2026-12-14');"
            << QString() << 3 << monday << QStringList{"2026-12-14|09:00:00|09:30:00|00:30:00|1|00:00:00|00:00:00|0|0"}
            << "0|00:00:00";
        // The special plan's zero budget charges all counted time, but the 12:00-12:30 break still
        // comes off: 50 − 30 = 20 minutes, 20 × 0.20 = 4.
        QTest::newRow("special plan replaces the rules, not the breaks")
            << mondayVisit(2, "11:50", "12:40")
                + "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values "
                  "(2, 2, '08:00', '18:00', '00:00', 0, '2026-12-14');"
            << QString() << 2 << monday << QStringList{"2026-12-14|11:50:00|12:40:00|00:50:00|1|00:20:00|00:20:00|4|0"}
            << "4|00:20:00";
        // The open visit is stored ending 20 minutes after its entry, crossing midnight to 00:10
        // while staying on the Monday row.
        QTest::newRow("open visit at 23:50")
            << mondayVisit(4, "23:50", {}) << QString() << 4 << monday
            << QStringList{"2026-12-14|23:50:00|00:10:00|00:20:00|1|00:20:00|00:20:00|4|0"} << "4|00:20:00";
        // Totals may pass 24 hours: 600 + 600 + 310 minutes at 0.20 give 120 + 120 + 62 = 302 and
        // 25:10:00. The rows come back in date order, though inserted backwards.
        QTest::newRow("25 h 10 min over")
            << visit(4, "2026-12-16", "00:00", "05:10") + visit(4, "2026-12-15", "00:00", "10:00")
                + mondayVisit(4, "00:00", "10:00")
            << QString() << 4 << monday.addDays(2)
            << QStringList{"2026-12-14|00:00:00|10:00:00|10:00:00|1|10:00:00|10:00:00|120|0",
                           "2026-12-15|00:00:00|10:00:00|10:00:00|1|10:00:00|10:00:00|120|0",
                           "2026-12-16|00:00:00|05:10:00|05:10:00|1|05:10:00|05:10:00|62|0"}
            << "302|25:10:00";
        // Visits without an entry or with a reversed time are stored with zero time and no charge;
        // the visit that is not allowed gets no row at all.
        QTest::newRow("no entry, exit before entry, not allowed")
            << mondayVisit(4, {}, "09:00") + mondayVisit(4, "10:00", "09:50") + mondayVisit(4, "11:00", "11:30", 0, 0)
            << QString() << 4 << monday
            << QStringList{"2026-12-14|null|09:00:00|00:00:00|1|00:00:00|00:00:00|0|0",
                           "2026-12-14|10:00:00|09:50:00|00:00:00|1|00:00:00|00:00:00|0|0"}
            << "0|00:00:00";
        // Even without visits the totals are written, so the old 99 and 05:00 become zero.
        QTest::newRow("no visits") << QString() << QString() << 1 << monday.addDays(1) << QStringList() << "0|00:00:00";
        QTest::newRow("rule opening seconds into the minute leaves that minute out")
            << mondayVisit(2, "08:00", "08:30")
                + "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values "
                  "(2, 2, '08:00:30', '18:00', '00:00', 0, '2026-12-14');"
            << QString() << 2 << monday << QStringList{"2026-12-14|08:00:00|08:30:00|00:30:00|1|00:00:00|00:00:00|0|0"}
            << "0|00:00:00";
        // A range ending before it starts stores nothing, yet still sets the totals to zero.
        QTest::newRow("end before start")
            << workedExample() << QString() << 1 << monday.addDays(-1) << QStringList() << "0|00:00:00";
    }

    void stored()
    {
        QFETCH(QString, visits);
        QFETCH(QString, settings);
        QFETCH(int, person);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);

        DeductionFixture f(QString::fromUtf8(base) + visits, settings);
        QCOMPARE(computed(f, {person}, monday, to), rows);
        QCOMPARE(
            f.rows(
                QStringLiteral("select toplamkesinti, kesintisuresi from personel_kartlari where id=%1").arg(person)),
            QStringList{totals});
    }

    void sameRangeTwiceKeepsOtherRows()
    {
        DeductionFixture f(QString::fromUtf8(base) + workedExample() + visit(2, "2026-12-15", "10:00", "10:30")
                           + mondayVisit(2, "17:00", "17:45") + visit(1, "2026-12-15", "08:30", "08:50")
                           + "insert into hesapsonuc (personel_id, kartno, tarih) values "
                             "(1, '0000000001', '2026-12-13'), (4, '0000000004', '2026-12-14');");
        const DeductionRun run = f.deductionRun();
        QList<int> progress;
        // Progress is reported once as (0, total) before the first person and then after each
        // person, so two persons give three calls.
        run.run({2, 1}, monday, monday.addDays(1), [&](int done, int total) { progress << done << total; });
        QCOMPARE(progress, (QList<int>{0, 2, 1, 2, 2, 2}));
        const QStringList first = f.results();
        const QStringList totals = f.totals();
        // The same range with the ids reversed must leave the same rows and totals, so the first
        // run's rows in the range are replaced, not added to.
        run.run({1, 2}, monday, monday.addDays(1), {});
        QCOMPARE(f.results(), first);
        QCOMPARE(f.totals(), totals);
        // Person 2's two visits, person 1's seven on Monday and one on Tuesday, and two seeded
        // rows the run leaves alone: person 1's on 13 December and the unchosen person 4's.
        QCOMPARE(first.size(), 2 + 7 + 1 + 2);
        // Person 1's first row by id is the seeded 13 December one; every row after it is in date
        // and time order.
        QCOMPARE(f.rows("select tarih, giris_saat from hesapsonuc where personel_id=1 order by id").mid(1),
                 f.rows("select tarih, giris_saat from hesapsonuc where personel_id=1 and giris_saat is not null "
                        "order by tarih, giris_saat"));
        QCOMPARE(f.rows("select personel_id, tarih, giris_saat from hesapsonuc where personel_id=2 order by id"),
                 (QStringList{"2|2026-12-14|17:00:00", "2|2026-12-15|10:00:00"}));
    }

    void longCardNumberIsCutToTheResultsWidth()
    {
        DeductionFixture f(QString::fromUtf8(base)
                           + "update personel_kartlari set kartno='1234567890123456' where id=1;"
                           + mondayVisit(1, "09:00", "09:05"));
        f.deductionRun().run({1}, monday, monday);
        // The 16-digit card is stored as its first 15 characters.
        QCOMPARE(f.rows("select kartno from hesapsonuc"), QStringList{"123456789012345"});
    }

    void noPersonsTouchNothing()
    {
        DeductionFixture f(QString::fromUtf8(base)
                           + "insert into hesapsonuc (personel_id, tarih) values (0, '2026-12-14');");
        bool called = false;
        // An empty id list makes no progress call, not even (0, 0), and leaves even an unrelated
        // row in place.
        f.deductionRun().run({}, monday, monday, [&](int, int) { called = true; });
        QVERIFY(!called);
        QCOMPARE(f.db.scalar("select count(*) from hesapsonuc").toInt(), 1);
    }

    // A run that fails keeps the person's old results and totals.
    void failingStatementStopsTheRun()
    {
        DeductionFixture f(QString::fromUtf8(base) + workedExample()
                           + "insert into hesapsonuc (personel_id, kartno, tarih) values (1, '0000000001', "
                             "'2026-12-14');");
        // Without the mesaj column every insert of a result fails.
        f.db.exec("alter table hesapsonuc drop column mesaj");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.deductionRun().run({1}, monday, monday));
        // The old total time and the seeded row survive the failed run.
        QCOMPARE(f.db.scalar("select kesintisuresi from personel_kartlari where id=1").toString(), "05:00:00");
        QCOMPARE(f.db.scalar("select count(*) from hesapsonuc where personel_id=1").toInt(), 1);
    }

    // The run's own thread reports to the caller's thread, in order.
    void progressReachesTheCallerInOrder()
    {
        DeductionFixture f(manyPersons());
        QList<qlonglong> ids;
        for (qlonglong id = 1; id <= 260; ++id)
            ids << id;
        QList<int> done;
        QList<int> totals;
        bool elsewhere = false;
        f.deductionRun().run(ids, monday, monday.addDays(1), [&](int d, int total) {
            done << d;
            totals << total;
            // thread() is the test object's thread, so any call made from another thread sets
            // elsewhere.
            elsewhere = elsewhere || QThread::currentThread() != thread();
        });
        QList<int> expected;
        // 254 persons exist (1 to 4 and 11 to 260), so done counts 0 to 254 and every call reports
        // a total of 254.
        for (int d = 0; d <= 254; ++d)
            expected << d;
        QCOMPARE(done, expected);
        QCOMPARE(totals, QList<int>(255, 254));
        QVERIFY(!elsewhere);
    }

    // Window code runs while the caller waits; the run reads and writes on
    // connections of its own, so even the windows' connection closing under
    // it changes nothing of what it stores.
    void callerEventsDuringTheRunLeaveItAlone()
    {
        const QString many = manyPersons();
        QList<qlonglong> ids;
        for (qlonglong id = 1; id <= 260; ++id)
            ids << id;
        DeductionFixture f(many);
        QSqlDatabase windows = f.datalar->baglanti();
        bool ran = false;
        // Fires only if the caller's events run while run() waits; it closes the data module's
        // connection under the run.
        QTimer::singleShot(0, this, [&] {
            windows.close();
            ran = true;
        });
        f.deductionRun().run(ids, monday, monday.addDays(1));
        QVERIFY(ran);
        QVERIFY(windows.open());
        // A fresh fixture with the same data, computed the straightforward way, must give the same
        // rows and totals.
        DeductionFixture perDay(many);
        perDayRun(*perDay.datalar, ids, monday, monday.addDays(1));
        QCOMPARE(f.results(17), perDay.results(17));
        QCOMPARE(f.totals(17), perDay.totals(17));
    }

    // What ended the run on its own thread reaches the caller with its text.
    void failureReachesTheCallerWithItsText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");

        // A trigger refusing every insert into the results; its message must come back as the
        // error text.
        QTest::newRow("refused statement")
            << "create trigger refuse before insert on hesapsonuc for each row signal sqlstate '45000' set "
               "message_text = 'kayıt reddedildi'"
            << QString() << "kayıt reddedildi";
        // A wrong password makes the run's own login fail, and the server's refusal text names the
        // denied access.
        QTest::newRow("refused login") << QString() << "yanlış"
                                       << "Access denied";
    }

    void failureReachesTheCallerWithItsText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, password);
        QFETCH(QString, text);

        DeductionFixture f(QString::fromUtf8(base) + workedExample());
        if (!sql.isEmpty())
            f.db.exec(sql);
        // The run gets a copy of the data module's login, so the changed password applies only to
        // it.
        ConnectionSettings login = f.datalar->roadSettings().login;
        if (!password.isEmpty())
            login.password = password;
        QString caught;
        try {
            DeductionRun(login, {}).run({1}, monday, monday);
        } catch (const DatabaseError &error) {
            caught = error.text();
        }
        QVERIFY2(caught.contains(text), qPrintable(caught));
        // Neither failure changes the person's total time.
        QCOMPARE(f.db.scalar("select kesintisuresi from personel_kartlari where id=1").toString(), "05:00:00");
    }

    // Results of a chosen id whose person row is gone go too.
    void resultsWithoutTheirPersonGo()
    {
        DeductionFixture f(QString::fromUtf8(base) + mondayVisit(1, "09:00", "09:05")
                           + "insert into hesapsonuc (personel_id, kartno, tarih) values (77, '0000000077', "
                             "'2026-12-14'), (78, '0000000078', '2026-12-14');");
        // Id 77 has no card row but is chosen, so its Monday row is deleted; 78 is not chosen and
        // keeps its row.
        f.deductionRun().run({77, 1}, monday, monday);
        QCOMPARE(f.rows("select personel_id from hesapsonuc order by personel_id"), (QStringList{"1", "78"}));
    }

    void sameAsThePerDayPath()
    {
        const QList<qlonglong> ids{4, 2, 3, 1};
        DeductionFixture batched(sample(), "[ayarlar]\nekcikissaat=25");
        batched.deductionRun().run(ids, monday.addDays(-1), monday.addDays(3));
        DeductionFixture perDay(sample(), "[ayarlar]\nekcikissaat=25");
        perDayRun(*perDay.datalar, ids, monday.addDays(-1), monday.addDays(3));
        QCOMPARE(batched.results(17), perDay.results(17));
        QCOMPARE(batched.totals(17), perDay.totals(17));
        // One stored row per allowed visit over the whole range: only the visits with giris_izin 0
        // are left out.
        QCOMPARE(batched.results().size(),
                 batched.db.scalar("select count(*) from personel_giriscikis where giris_izin=1").toInt());
    }

    // Persons are read ahead and stored a hundred at a time: those of later
    // batches keep their own group's rules and their own visits.
    void manyPersonsSameAsThePerDayPath()
    {
        const QString many = manyPersons();
        QList<qlonglong> ids;
        // Descending ids, so the batches hold persons in a different order from the per-day run's.
        for (qlonglong id = 260; id >= 1; --id)
            ids << id;
        DeductionFixture batched(many);
        batched.deductionRun().run(ids, monday, monday.addDays(1));
        DeductionFixture perDay(many);
        perDayRun(*perDay.datalar, ids, monday, monday.addDays(1));
        QCOMPARE(batched.results(17), perDay.results(17));
        QCOMPARE(batched.totals(17), perDay.totals(17));
        // Only the 250 generated persons have visits in the range; persons 1 to 4 have none.
        QCOMPARE(batched.db.scalar("select count(distinct personel_id) from hesapsonuc").toInt(), 250);
    }

    // Batches are stored while the next ones are computed; one refused ends
    // the run, and neither it nor any later batch takes the place of the
    // old results.
    void refusedBatchEndsTheRunAndKeepsTheRest()
    {
        // Seeded rows with no kesinti, for persons in the second and third batch.
        DeductionFixture f(manyPersons()
                           + "insert into hesapsonuc (personel_id, kartno, tarih) values (150, '0000000150', "
                             "'2026-12-14'), (250, '0000000250', '2026-12-14');");
        f.db.exec("create trigger refuse before insert on hesapsonuc for each row "
                  "if new.personel_id = 150 then signal sqlstate '45000' set message_text = 'refused'; end if");
        QList<qlonglong> ids;
        for (qlonglong id = 1; id <= 260; ++id)
            ids << id;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.deductionRun().run(ids, monday, monday.addDays(1)));
        // Batches follow the ids' order, a hundred existing persons each: 1 to 4 and 11 to 106
        // make the first, stored in full, with visits for 96 of them. Person 150 falls in the
        // second batch, which is refused, so neither it nor the third batch stores anything.
        QCOMPARE(f.rows("select min(personel_id), max(personel_id), count(distinct personel_id) from hesapsonuc "
                        "where kesinti is not null"),
                 QStringList{"11|106|96"});
        // Both seeded rows survive: 150's in the refused batch and 250's in the batch after it.
        QCOMPARE(f.rows("select personel_id from hesapsonuc where kesinti is null order by personel_id"),
                 (QStringList{"150", "250"}));
    }
};

QTEST_MAIN(TestDeductionRun)
#include "tst_deductionrun.moc"
