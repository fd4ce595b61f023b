/*
 * Checks how single card reads are decided and stored against a live test database. Each case
 * hands extra SQL and optional settings text to a LineFixture, reads a card at a terminal and a
 * time with f.card, then checks the reply frame and reads the newest hareketler and
 * personel_giriscikis rows back with f.scalar. Across the cases, terminal 1 reads as an entry and
 * terminal 2 as an exit of door 7. The topics are count and minute limits, breaks, special plans,
 * exits, unmatched reads, 32-bit card numbers, changes made by other clients between reads, and
 * reads stored whole or not at all.
 */
#include "data/databasesetup.h"
#include "linefixture.h"
#include "terminal/frames.h"
#include "terminal/passcodes.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QString visit(const QString &entry, const QString &exit)
{
    // Writes a closed visit of person 1 on the fixture day with giris_izin and cikisvarmi both 1,
    // leaving mesaj unset.
    return QStringLiteral("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                          "giris_izin, cikisvarmi) "
                          "values (1, '0000123456', '2026-12-14', '%1', '%2', 1, 1);")
        .arg(entry, exit);
}

QString openVisit(const QString &entry)
{
    // Writes an open visit: no cikis_saat, cikisvarmi 0 and mesaj 7, so the next entry or exit can
    // close it.
    return QStringLiteral("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, giris_izin, "
                          "cikisvarmi, mesaj) "
                          "values (1, '0000123456', '2026-12-14', '%1', 1, 0, 7);")
        .arg(entry);
}

struct Outcome
{
    int status;
    int message;
};

Outcome lastMovement(const LineFixture &f)
{
    // Uses two separate queries that each take the row with the highest id; they read the same row
    // as long as nothing is written between them.
    return {f.scalar("select gecisdurum from hareketler order by id desc limit 1").toInt(),
            f.scalar("select durummesaj from hareketler order by id desc limit 1").toInt()};
}

} // namespace

class TestGecisdenetle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entry_data()
    {
        // status and message are checked both in the reply and in the newest hareketler row;
        // girisIzin and personId are checked on the newest personel_giriscikis row.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<uint>("card");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("girisIzin");
        QTest::addColumn<int>("personId");

        const QString three = visit("08:10", "08:15") + visit("08:30", "08:35") + visit("08:50", "08:52");
        // Reading at 09:00:31 also shows that giris_saat keeps only the hour and minute, 09:00.
        QTest::newRow("count below limit") << visit("08:10", "08:15") << 123456u << QTime(9, 0, 31) << 1 << 7 << 1 << 1;
        QTest::newRow("count limit reached") << three << 123456u << QTime(9, 0) << 2 << 1 << 0 << 1;
        QTest::newRow("minute limit reached")
            << visit("13:00", "13:08") + visit("13:20", "13:27") << 123456u << QTime(14, 0) << 2 << 2 << 0 << 1;
        QTest::newRow("minutes below limit")
            << visit("13:00", "13:07") + visit("13:20", "13:27") << 123456u << QTime(14, 0) << 1 << 7 << 1 << 1;
        // The 08:00–12:00 window still holds at 12:00:59, so the fourth entry is refused; at 12:01
        // no rule applies and the entry is allowed.
        QTest::newRow("window holds its last minute") << three << 123456u << QTime(12, 0, 59) << 2 << 1 << 0 << 1;
        QTest::newRow("no rule a minute later") << three << 123456u << QTime(12, 1) << 1 << 3 << 1 << 1;
        // A window that ends before it starts never matches, so a read at 23:00 gets the same
        // answer as no rule.
        QTest::newRow("rule over midnight never matches") << "insert into gun_detay (gun_id, tip, basla, bitis, sure, "
                                                             "giris_sayisi) values (1, 1, '22:00', '02:00', '00:05', 0)"
                                                          << 123456u << QTime(23, 0) << 1 << 3 << 1 << 1;
        // A break from 10:00 to 10:15 allows the 10:15:40 entry even though three visits are
        // already stored.
        QTest::newRow("break lifts the limit")
            << three + "insert into mola (gun_id, basla, bitis) values (1, '10:00', '10:15')" << 123456u
            << QTime(10, 15, 40) << 1 << 9 << 1 << 1;
        QTest::newRow("special plan replaces the rule")
            << "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values (1, 1, "
               "'08:00', '12:00', '00:00', 0, '2026-12-14')"
            << 123456u << QTime(9, 0) << 2 << 1 << 0 << 1;
        QTest::newRow("special plan of another day ignored")
            << "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values (1, 1, "
               "'08:00', '12:00', '00:00', 0, '2026-12-15')"
            << 123456u << QTime(9, 0) << 1 << 7 << 1 << 1;
        QTest::newRow("special plan needs a rule of the day")
            << "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values (1, 1, "
               "'12:00', '13:00', '00:00', 0, '2026-12-14')"
            << 123456u << QTime(12, 30) << 1 << 3 << 1 << 1;
        // Removing the day's plan refuses the entry with giris_izin 0.
        QTest::newRow("no plan today") << "delete from plan where tarih = '2026-12-14'" << 123456u << QTime(9, 0) << 2
                                       << 4 << 0 << 1;
        // Card 99 belongs to person 3, whose group is missing; the pair row still carries person
        // 3.
        QTest::newRow("group missing") << "" << 99u << QTime(9, 0) << 2 << 5 << 0 << 3;
        QTest::newRow("card not on file") << "" << 555u << QTime(9, 0) << 2 << 6 << 0 << 0;
        // Card 123457 is refused as not on file, yet its pair row carries person 2.
        QTest::newRow("card stored without zeros") << "" << 123457u << QTime(9, 0) << 2 << 6 << 0 << 2;
        // The largest 32-bit card, unknown, still yields a refusal and a pair row with personel_id
        // 0.
        QTest::newRow("largest card not on file") << "" << 4294967295u << QTime(9, 0) << 2 << 6 << 0 << 0;
    }
    void entry()
    {
        QFETCH(QString, sql);
        QFETCH(uint, card);
        QFETCH(QTime, at);
        QFETCH(int, status);
        QFETCH(int, message);
        QFETCH(int, girisIzin);
        QFETCH(int, personId);

        LineFixture f(sql);
        const QByteArray reply = f.card(1, card, at);
        // A refusal is a decision, not an error, so the error list must stay empty for every row.
        QVERIFY2(f.terminals->errors().count() == 0, qPrintable(f.terminals->errors().latest()));
        QCOMPARE(reply, Frame::reply(1, status));
        const Outcome outcome = lastMovement(f);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.message, message);

        const QString pair = "select %1 from personel_giriscikis order by id desc limit 1";
        QCOMPARE(f.scalar(pair.arg("giris_izin")).toInt(), girisIzin);
        QCOMPARE(f.scalar(pair.arg("personel_id")).toInt(), personId);
        QCOMPARE(f.scalar(pair.arg("mesaj")).toInt(), message);
        // The pair's entry time drops the seconds of the read, for example 09:00:31 becomes 09:00.
        QCOMPARE(f.scalar(pair.arg("giris_saat")).toTime(), QTime(at.hour(), at.minute()));
        QVERIFY(f.scalar(pair.arg("cikis_saat")).isNull());
        QCOMPARE(f.scalar(pair.arg("kapi")).toInt(), 7);
        // The pair stores the card as kartMetni's text, e.g. 654321 as "0000654321", as the next
        // test's data shows.
        QCOMPARE(f.scalar(pair.arg("kartno")).toString(), kartMetni(card));
    }

    // Person 4 holds the card by its stored text; the stranger's card shares
    // the low 31 bits or, for 3000000000, the text a signed reading made of it.
    void everyCardOfThirtyTwoBitsIsItsOwn_data()
    {
        QTest::addColumn<uint>("card");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("stranger");
        // Adding 2^31 to a card gives its stranger, e.g. 654321 + 2147483648 = 2148137969; adding
        // 2^31 to 2^31 - 1 gives 2^32 - 1. Rows whose card is 2^31 or above subtract 2^31 instead,
        // except 3000000000.
        QTest::newRow("0") << 0u << "0000000000" << 2147483648u;
        QTest::newRow("654321") << 654321u << "0000654321" << 2148137969u;
        QTest::newRow("2^31-1") << 2147483647u << "2147483647" << 4294967295u;
        QTest::newRow("2^31") << 2147483648u << "2147483648" << 0u;
        QTest::newRow("3000000000") << 3000000000u << "3000000000" << 1294967296u;
        QTest::newRow("2^32-1") << 4294967295u << "4294967295" << 2147483647u;
    }
    void everyCardOfThirtyTwoBitsIsItsOwn()
    {
        QFETCH(uint, card);
        QFETCH(QString, text);
        QFETCH(uint, stranger);
        LineFixture f(QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) "
                                     "values (4, '%1', 'Deniz', 'Ay', 1)")
                          .arg(text));
        // The frame must give back the same 32-bit number, and kartMetni must turn it into the
        // stored text before the database is involved.
        const QByteArray frame = cardFrame(1, card);
        QCOMPARE(Frame::cardNumber(frame), card);
        QCOMPARE(kartMetni(Frame::cardNumber(frame)), text);

        QCOMPARE(f.card(1, card, QTime(9, 0)), Frame::reply(1, EntryAllowed));
        QVERIFY2(f.terminals->errors().count() == 0, qPrintable(f.terminals->errors().latest()));
        const QString movement = "select %1 from hareketler order by id desc limit 1";
        const QString pair = "select %1 from personel_giriscikis order by id desc limit 1";
        // The text is checked in both tables, so neither the movement nor the pair may shorten or
        // sign the number.
        QCOMPARE(f.scalar(movement.arg("kartno")).toString(), text);
        QCOMPARE(f.scalar(movement.arg("isim")).toString(), QStringLiteral("Deniz Ay"));
        QCOMPARE(f.scalar(pair.arg("kartno")).toString(), text);
        QCOMPARE(f.scalar(pair.arg("personel_id")).toInt(), 4);

        // The stranger is refused as unknown even though it shares the low 31 bits (or the signed
        // text) with person 4's card.
        QCOMPARE(f.card(1, stranger, QTime(9, 1)), Frame::reply(1, EntryRefused));
        QCOMPARE(lastMovement(f).message, int(UnknownCard));
        // The refused read stores the stranger's own text together with the fixed name used for
        // unknown cards.
        QCOMPARE(f.scalar(movement.arg("kartno")).toString(), kartMetni(stranger));
        QCOMPARE(f.scalar(movement.arg("isim")).toString(), QStringLiteral("Tanımsız Kart"));
    }

    void movementRowOfAnEntry()
    {
        LineFixture f;
        f.card(1, 123457, QTime(9, 0, 31));
        // The movement stores the card as ten-digit zero-padded text, even for a card its holder
        // stored without zeros.
        QCOMPARE(f.scalar("select kartno from hareketler").toString(), QStringLiteral("0000123457"));
        QCOMPARE(f.scalar("select isim from hareketler").toString(), QStringLiteral("Ali Şahin"));
        QCOMPARE(f.scalar("select tarih from hareketler").toDate(), LineFixture::day);
        // Unlike giris_saat in personel_giriscikis, hareketler.saat keeps the seconds of the read.
        QCOMPARE(f.scalar("select saat from hareketler").toTime(), QTime(9, 0, 31));
        QCOMPARE(f.scalar("select cihaz from hareketler").toInt(), 1);
        QCOMPARE(f.scalar("select kapi from hareketler").toInt(), 7);
        // An unknown card also gets a movement row, found here by its padded text.
        f.card(1, 42, QTime(9, 1));
        QCOMPARE(f.scalar("select isim from hareketler where kartno = '0000000042'").toString(),
                 QStringLiteral("Tanımsız Kart"));
        // The movement list model shows both reads, the unknown card included.
        QCOMPARE(f.datalar->harekettable()->rowCount(), 2);
    }

    void longNameIsCutToTheColumn()
    {
        LineFixture f(
            "update personel_kartlari set adi = 'Muhammed Mustafa Ali', soyadi = 'Karaosmanoğlu Yılmaz' where id = 1");
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
        // adi plus a space plus soyadi is longer than the column and is cut to its first 30
        // characters.
        QCOMPARE(f.scalar("select isim from hareketler").toString(), QStringLiteral("Muhammed Mustafa Ali Karaosman"));
    }

    void forgottenVisitIsClosedByTheNextEntry_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QTime>("closed");
        // No breaks closes the visit at the new entry's minute, 10:05. A break only later in the
        // day closes it at 09:20, twenty minutes after its entry. A 09:30–09:45 break with
        // ekcikissaat=60 closes it at the break's end, 09:45.
        QTest::newRow("no breaks") << ""
                                   << "" << QTime(10, 5);
        QTest::newRow("break later in the day")
            << "insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30')"
            << "" << QTime(9, 20);
        QTest::newRow("break since the entry") << "insert into mola (gun_id, basla, bitis) values (1, '09:30', '09:45')"
                                               << "[ayarlar]\nekcikissaat=60" << QTime(9, 45);
    }
    void forgottenVisitIsClosedByTheNextEntry()
    {
        QFETCH(QString, sql);
        QFETCH(QString, settings);
        QFETCH(QTime, closed);
        // The settings text goes to the fixture as its own text, separate from the SQL.
        LineFixture f(openVisit("09:00") + sql, settings);
        QCOMPARE(f.card(1, 123456, QTime(10, 5, 30)), Frame::reply(1, 1));
        QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis where giris_saat = '09:00'").toTime(), closed);
        // A visit closed by a later entry is marked with ellecikis 1 and keeps its mesaj 7; an
        // exit read leaves ellecikis 0, as exitClosesTheLastOpenVisit shows.
        QCOMPARE(f.scalar("select ellecikis from personel_giriscikis where giris_saat = '09:00'").toInt(), 1);
        QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis where giris_saat = '09:00'").toInt(), 1);
        QCOMPARE(f.scalar("select mesaj from personel_giriscikis where giris_saat = '09:00'").toInt(), 7);
    }

    void forgottenVisitsCountAgainstTheLimit()
    {
        // Two closed visits and a forgotten one: closed at 09:20, it is the third.
        LineFixture f(visit("08:10", "08:15") + visit("08:30", "08:35") + openVisit("09:00")
                      + "insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30')");
        // The second reply byte is 2 and the message is 1, the same pair as the count-limit row of
        // entry_data.
        QCOMPARE(f.card(1, 123456, QTime(10, 5)), Frame::reply(1, 2));
        QCOMPARE(lastMovement(f).message, 1);
    }

    void visitBeforeTheWindowStaysOpen()
    {
        LineFixture f(openVisit("11:00"));
        // An open visit from 11:00 is left untouched by the 14:00 entry: its exit stays null and
        // cikisvarmi stays 0.
        f.card(1, 123456, QTime(14, 0));
        QVERIFY(f.scalar("select cikis_saat from personel_giriscikis where giris_saat = '11:00'").isNull());
        QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis where giris_saat = '11:00'").toInt(), 0);
    }

    void exitClosesTheLastOpenVisit()
    {
        LineFixture f(openVisit("08:00") + openVisit("09:00"));
        // The reply byte to the terminal is 1, while the stored movement status is 3.
        QCOMPARE(f.card(2, 123456, QTime(9, 7, 40)), Frame::reply(2, 1));
        QCOMPARE(lastMovement(f).status, 3);
        QCOMPARE(lastMovement(f).message, 7);
        // The exit closes a visit instead of adding one, so there are still two pair rows.
        QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), 2);
        // The later open visit, from 09:00, is closed at the read's minute, 09:07; the 08:00 one
        // stays open.
        QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis where giris_saat = '09:00'").toTime(),
                 QTime(9, 7));
        QCOMPARE(f.scalar("select ellecikis from personel_giriscikis where giris_saat = '09:00'").toInt(), 0);
        QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis where giris_saat = '08:00'").toInt(), 0);
    }

    void exitClosesAVisitStoredByAnotherClient()
    {
        LineFixture f;
        f.card(1, 123456, QTime(9, 0));
        // This open visit is written straight to the database, not through the program, after the
        // program's own 09:00 entry.
        f.db.exec(openVisit("09:02"));
        // The exit closes the newest open visit, 09:02, even though the program did not write it.
        QCOMPARE(f.card(2, 123456, QTime(9, 5)), Frame::reply(2, 1));
        QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis where giris_saat = '09:02'").toTime(),
                 QTime(9, 5));
    }

    void exitWithoutEntryMakesUpAVisit_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QTime>("entry");
        // The made-up entry is twenty minutes before the exit: 14:30 gives 14:10. At 00:05 it
        // stops at 00:00 instead of going back into the previous day.
        QTest::newRow("afternoon") << QTime(14, 30, 10) << QTime(14, 10);
        QTest::newRow("just after midnight") << QTime(0, 5) << QTime(0, 0);
    }
    void exitWithoutEntryMakesUpAVisit()
    {
        QFETCH(QTime, at);
        QFETCH(QTime, entry);
        LineFixture f;
        QCOMPARE(f.card(2, 123456, at), Frame::reply(2, 1));
        QCOMPARE(lastMovement(f).message, 10);
        QCOMPARE(f.scalar("select giris_saat from personel_giriscikis").toTime(), entry);
        QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis").toTime(), QTime(at.hour(), at.minute()));
        // concat joins giris_izin, cikisvarmi, ellegiris and ellecikis, each 1, with mesaj 10,
        // giving "1111" + "10".
        QCOMPARE(f.scalar("select concat(giris_izin, cikisvarmi, ellegiris, ellecikis, mesaj) from personel_giriscikis")
                     .toString(),
                 QStringLiteral("111110"));
    }

    void unmatchedReadsLeaveAPairOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("girisIzin");
        QTest::addColumn<int>("cikisvarmi");
        QTest::addColumn<int>("door");
        // girisIzin -1 and door -1 are only used in the saved pass: -1 for the door means kapi is
        // null.
        QTest::newRow("unknown card at the exit") << 2 << 4 << 6 << -1 << 1 << 7;
        QTest::newRow("terminal of no door") << 3 << 5 << 8 << 0 << 0 << -1;
        QTest::newRow("terminal not stored") << 9 << 5 << 8 << 0 << 0 << -1;
    }
    void unmatchedReadsLeaveAPairOnlyWhenAsked()
    {
        QFETCH(int, terminal);
        QFETCH(int, status);
        QFETCH(int, message);
        QFETCH(int, girisIzin);
        QFETCH(int, cikisvarmi);
        QFETCH(int, door);
        // Each row runs twice with a fresh fixture, first without izinsizlerikaydet and then with
        // it; only the second run may leave a pair row.
        for (const bool saved : {false, true}) {
            LineFixture f({}, saved ? "[ayarlar]\nizinsizlerikaydet=1" : "");
            QCOMPARE(f.card(terminal, 555, QTime(9, 0, 12)), Frame::reply(quint8(terminal), status));
            QCOMPARE(lastMovement(f).status, status);
            QCOMPARE(lastMovement(f).message, message);
            // kapi is null in hareketler exactly when the row expects no door.
            QCOMPARE(f.scalar("select kapi from hareketler").isNull(), door < 0);
            QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), saved ? 1 : 0);
            if (!saved)
                continue;
            QCOMPARE(f.scalar("select giris_izin from personel_giriscikis").toInt(), girisIzin);
            QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis").toInt(), cikisvarmi);
            QCOMPARE(f.scalar("select kapi from personel_giriscikis").toInt(), door);
            // The saved pair has no entry time, and its exit is the read's minute, 09:00 from
            // 09:00:12.
            QVERIFY(f.scalar("select giris_saat from personel_giriscikis").isNull());
            QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis").toTime(), QTime(9, 0));
        }
    }

    void exitTerminalOfOneDoorWinsOverEntryOfAnother()
    {
        // Door 8 makes terminal 1, which is door 7's entry, also its own exit; the read is taken
        // as door 8's exit.
        LineFixture f("insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (8, 'B', 3, 1)");
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 3));
        QCOMPARE(lastMovement(f).status, 3);
        // The movement is booked on door 8, not on door 7.
        QCOMPARE(f.scalar("select kapi from hareketler").toInt(), 8);
    }

    void decisionsThatStopEarlyLeaveTheConnectionUsable()
    {
        // Each read below stops the decision at a different step, and each must leave the
        // connection fit for the next read without an error.
        LineFixture f("delete from plan where tarih = '2026-12-14'");
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 2));
        QCOMPARE(f.card(2, 123456, QTime(9, 1)), Frame::reply(2, 1));
        f.db.exec("insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-14', 1)");
        QCOMPARE(f.card(1, 123456, QTime(9, 2)), Frame::reply(1, 1));
        QCOMPARE(f.card(1, 123456, QTime(12, 30)), Frame::reply(1, 1));
        f.db.exec("insert into mola (gun_id, basla, bitis) values (1, '10:00', '10:15')");
        QCOMPARE(f.card(1, 123456, QTime(10, 5)), Frame::reply(1, 1));
        QCOMPARE(f.card(2, 123456, QTime(10, 6)), Frame::reply(2, 1));
        QVERIFY2(f.terminals->errors().count() == 0, qPrintable(f.terminals->errors().latest()));
        // The message codes follow the reads: 4 for the missing plan at 09:00, and 10 for the exit
        // at 09:01 that found no entry. Then 7 at 09:02 once the plan is back, 3 at 12:30 with no
        // rule, 9 at 10:05 inside the new break, and 7 for the exit at 10:06.
        QCOMPARE(f.scalar("select group_concat(durummesaj order by id) from hareketler").toString(),
                 QStringLiteral("4,10,7,3,9,7"));
    }

    // What the README promises a demo user on the day the demo is loaded:
    // the day-shift group's fourth entry of an hour is refused, and the last
    // ten minutes of every hour are a break.
    void demoDataShowsTheCountRuleAndTheBreak()
    {
        // The fixture's door, card, plan and rule rows are deleted so that only the demo script's
        // rows decide.
        LineFixture f(QStringLiteral("delete from kapilar; delete from cihazlar; delete from personel_kartlari; "
                                     "delete from plan; delete from gun_detay; delete from gun; delete from grup;")
                      + DatabaseSetup::script(QStringLiteral("demo")));
        // The server's date is used because the demo's plan is for the day it is loaded, not the
        // fixture day.
        const QDate today = f.scalar("select curdate()").toDate();
        // Three visits at 10:00–10:01, 10:02–10:03 and 10:04–10:05 use up the count, so the entry
        // at 10:06 is refused with message 1.
        for (int visit = 0; visit < 3; ++visit) {
            QCOMPARE(f.card(1, 100001, QTime(10, 2 * visit), today), Frame::reply(1, 1));
            QCOMPARE(f.card(2, 100001, QTime(10, 2 * visit + 1), today), Frame::reply(2, 1));
        }
        QCOMPARE(f.card(1, 100001, QTime(10, 6), today), Frame::reply(1, 2));
        QCOMPARE(lastMovement(f).message, 1);
        // 23:55 falls in the last ten minutes of the hour, so card 100002 is allowed with the
        // break message 9.
        QCOMPARE(f.card(1, 100002, QTime(23, 55), today), Frame::reply(1, 1));
        QCOMPARE(lastMovement(f).message, 9);
    }

    void decisionFollowsTheStoredDoorsNotAPendingEdit()
    {
        LineFixture f;
        DataTable *doors = f.datalar->kapitable();
        // The edit stays pending in the model and is never submitted, so the stored door rows do
        // not change.
        QVERIFY(doors->setData(doors->index(0, doors->fieldIndex("cikis_cihaz_id")), 3));
        // Terminal 3 still reads as belonging to no door (reply 5) with a null kapi, so the
        // decision used the stored rows.
        QCOMPARE(f.card(3, 123456, QTime(9, 0)), Frame::reply(3, 5));
        QVERIFY(f.scalar("select kapi from hareketler").isNull());
        // Throws the pending edit away so it does not outlive the test's model.
        doors->revertAll();
    }

    void cardsFollowTheStoredPersons_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("name");
        QTest::newRow("person added elsewhere") << "insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) "
                                                   "values (4, '0000000777', 'Nur', 'Er', 1)"
                                                << 777 << 7 << "Nur Er";
        // Changing the text of person 1's card makes 123456 unknown, so the name becomes the one
        // used for unknown cards.
        QTest::newRow("card text changed elsewhere")
            << "update personel_kartlari set kartno = '0000999999' where id = 1" << 123456 << 6 << "Tanımsız Kart";
        // Card 123456 is treated as unknown (message 6), yet the movement carries person 1's name.
        QTest::newRow("card renumbered to the old text's number")
            << "update personel_kartlari set kartno = '123456' where id = 1" << 123456 << 6 << "Ayşe Kaya";
        // The C++ escapes give an SQL literal that stores O'Ne\"l; the movement must carry the
        // quote and backslash unchanged.
        QTest::newRow("name with quotes")
            << "update personel_kartlari set adi = 'O\\'Ne\\\\\"l' where id = 1" << 123456 << 7 << "O'Ne\\\"l Kaya";
    }
    void cardsFollowTheStoredPersons()
    {
        QFETCH(QString, change);
        QFETCH(int, card);
        QFETCH(int, message);
        QFETCH(QString, name);
        LineFixture f;
        // The change goes straight to the database after the fixture is built, so the read must
        // look at the stored persons.
        f.db.exec(change);
        f.card(1, card, QTime(9, 0));
        QVERIFY2(f.terminals->errors().count() == 0, qPrintable(f.terminals->errors().latest()));
        QCOMPARE(lastMovement(f).message, message);
        QCOMPARE(f.scalar("select isim from hareketler").toString(), name);
    }

    // Another client changes what the doors decide by between two reads of
    // one person: the second read follows it, with the change number kept
    // or without it, where the rules are read at every read.
    void rulesChangedElsewhereCountAtTheNextRead_data()
    {
        // numbered chooses whether the kural_surumu rows are kept or deleted when the fixture is
        // built.
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("name");
        struct Case
        {
            const char *name;
            const char *change;
            int status;
            int message;
            const char *person;
        };
        const Case cases[] = {
            {"count lowered", "update gun_detay set giris_sayisi = 1 where basla = '08:00'", EntryRefused, CountReached,
             "Ayşe Kaya"},
            {"day type's rules removed", "delete from gun_detay", EntryAllowed, NoRuleNow, "Ayşe Kaya"},
            {"break added", "insert into mola (gun_id, basla, bitis) values (1, '09:00', '09:30')", EntryAllowed,
             DuringBreak, "Ayşe Kaya"},
            {"plan removed", "delete from plan where tarih = '2026-12-14'", EntryRefused, NoPlan, "Ayşe Kaya"},
            {"special plan added",
             "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) values (1, 1, '08:00', "
             "'12:00', '00:00', 0, '2026-12-14')",
             EntryRefused, CountReached, "Ayşe Kaya"},
            {"group removed", "delete from grup", EntryRefused, NoGroup, "Ayşe Kaya"},
            {"person moved to a missing group", "update personel_kartlari set hesap_kod = 9 where id = 1", EntryRefused,
             NoGroup, "Ayşe Kaya"},
            {"card given to someone else", "update personel_kartlari set kartno = '0000999999' where id = 1",
             EntryRefused, UnknownCard, "Tanımsız Kart"},
            {"person renamed", "update personel_kartlari set adi = 'Nur' where id = 1", EntryAllowed, Granted,
             "Nur Kaya"},
            {"door removed", "delete from kapilar", NoDoor, UnknownTerminal, "Ayşe Kaya"},
            {"terminal renumbered", "update cihazlar set cihazno = 9 where id = 1", NoDoor, UnknownTerminal,
             "Ayşe Kaya"},
        };
        // Each case runs twice, with and without kural_surumu rows, and is named after both.
        for (const bool numbered : {true, false}) {
            for (const Case &c : cases) {
                QTest::addRow("%s, %s", c.name, numbered ? "numbered" : "no number")
                    << numbered << QString::fromUtf8(c.change) << c.status << c.message << QString::fromUtf8(c.person);
            }
        }
    }
    void rulesChangedElsewhereCountAtTheNextRead()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, change);
        QFETCH(int, status);
        QFETCH(int, message);
        QFETCH(QString, name);
        LineFixture f(numbered ? QString() : QStringLiteral("delete from kural_surumu"));
        // An entry and an exit before the change make the decision read the rules once and leave
        // no open visit for the third read to close.
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, EntryAllowed));
        QCOMPARE(f.card(2, 123456, QTime(9, 2)), Frame::reply(2, ExitAccepted));
        f.db.exec(change);
        // The third read has to follow the change made between the reads; the rules read for the
        // first two must not be reused.
        QCOMPARE(f.card(1, 123456, QTime(9, 5)), Frame::reply(1, status));
        QCOMPARE(lastMovement(f).message, message);
        QCOMPARE(f.scalar("select isim from hareketler order by id desc limit 1").toString(), name);
        // The road says once that it reads the rules at every read.
        const bool told = f.terminals->errors().latest().contains(QStringLiteral("değişiklik numarasını tutmuyor"));
        QCOMPARE(told, !numbered);
        QCOMPARE(f.terminals->errors().count(), numbered ? 0 : 1);
    }

    // The rules kept from one day hold its plans and the next day's only.
    void aNewDayIsReadAnew()
    {
        // Adds a plan for two days after the fixture day, beyond the day and next day the rules
        // were read for.
        LineFixture f("insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-16', 1)");
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, EntryAllowed));
        // The read two days later is granted only if that day's plan is read anew.
        QCOMPARE(f.card(1, 123456, QTime(9, 0), LineFixture::day.addDays(2)), Frame::reply(1, EntryAllowed));
        QCOMPARE(lastMovement(f).message, int(Granted));
    }

    // The live list and the held copy know the rows by the ids the writes
    // gave them, whatever closings came before.
    void storedReadCarriesTheIdsOfItsRows()
    {
        LineFixture f(openVisit("09:00"));
        // The spy records readStored, whose single argument carries the stored read with the ids
        // of its rows.
        QSignalSpy stored(f.pass.get(), &PassService::readStored);
        QCOMPARE(f.card(1, 123456, QTime(10, 5)), Frame::reply(1, EntryAllowed));
        QCOMPARE(stored.size(), 1);
        const StoredRead read = stored.at(0).at(0).value<StoredRead>();
        // The entry at 10:05 closes the open 09:00 visit, so the stored read lists one closed
        // visit.
        QCOMPARE(read.rows.closedVisits.size(), 1);
        QCOMPARE(read.movementId.value(), f.scalar("select max(id) from hareketler").toLongLong());
        // pairId is the new 10:05 pair, not the closed 09:00 one.
        QCOMPARE(read.pairId, f.scalar("select id from personel_giriscikis where giris_saat = '10:05'").toLongLong());
    }

    void aReadIsStoredWholeOrNotAtAll()
    {
        // The forgotten visit would be closed by the entry; the pair insert fails.
        LineFixture f(openVisit("09:00"));
        // The trigger refuses every personel_giriscikis insert, so the new pair fails after the
        // movement and the closing of the 09:00 visit have been attempted.
        f.db.exec("create trigger refuse_pairs before insert on personel_giriscikis for each row "
                  "signal sqlstate '45000' set message_text = 'disk full'");
        // The failed read gets no reply, and its one error entry carries the trigger's message.
        QVERIFY(f.card(1, 123456, QTime(10, 5)).isEmpty());
        QCOMPARE(f.terminals->errors().count(), 1);
        QVERIFY(f.terminals->errors().latest().contains("disk full"));
        // No movement row survives, in the database or in the list model, so the movement insert
        // was undone together with the pair.
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 0);
        QCOMPARE(f.datalar->harekettable()->rowCount(), 0);
        QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), 1);
        // The 09:00 visit is still open, so closing it was undone too.
        QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis").toInt(), 0);

        f.db.exec("drop trigger refuse_pairs");
        // With the trigger gone, the next entry stores its movement and closes the 09:00 visit.
        QCOMPARE(f.card(1, 123456, QTime(10, 6)), Frame::reply(1, 1));
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 1);
        QCOMPARE(f.datalar->harekettable()->rowCount(), 1);
        QCOMPARE(f.scalar("select cikisvarmi from personel_giriscikis where giris_saat = '09:00'").toInt(), 1);
    }

    void failedMovementSendsNoReply()
    {
        LineFixture f;
        // isim is narrowed to 3 characters, which the stored name no longer fits; the test expects
        // the movement insert to fail.
        f.db.exec("alter table hareketler modify isim varchar(3)");
        QVERIFY(f.card(1, 123456, QTime(9, 0)).isEmpty());
        QCOMPARE(f.terminals->errors().count(), 1);
        // The failed movement leaves no pair row and sends no reply, with one error recorded.
        QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGecisdenetle)
#include "tst_passcontrol.moc"
