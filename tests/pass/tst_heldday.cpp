// The road's held copy against the committed tables it was read from: a door
// that decides without the database must answer as the database would.

#include "data/doorconnection.h"
#include "data/sqlscript.h"
#include "linefixture.h"
#include "pass/cardlookup.h"
#include "pass/helddayreader.h"
#include "pass/passdecision.h"
#include "terminal/passcodes.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A visit of person 1; without an exit it is still open.
QString visit(const QString &entry, const QString &exit = {}, const QString &date = QStringLiteral("2026-12-14"))
{
    // A closed visit quotes its exit and sets cikisvarmi to 1; an open one stores a null exit and
    // cikisvarmi 0. Either way the row is for person 1 with card text 0000123456, giris_izin 1 and
    // mesaj 7.
    const bool open = exit.isEmpty();
    return QStringLiteral("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                          "giris_izin, cikisvarmi, mesaj) values (1, '0000123456', '%1', '%2', %3, 1, %4, 7);")
        .arg(date, entry, open ? QStringLiteral("null") : QStringLiteral("'%1'").arg(exit),
             open ? QStringLiteral("0") : QStringLiteral("1"));
}

// Rules that allow no visit at all: whether they apply shows in the answer.
QString closedWindow(const QString &start, const QString &end)
{
    // Adds a gun_detay row for day type 1 with zero minutes and zero visits. The edges may carry
    // seconds, as in '12:30:30', so that cases can place a read inside the edge minute.
    return QStringLiteral("insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) "
                          "values (1, 1, '%1', '%2', '00:00', 0);")
        .arg(start, end);
}

QString closedSpecial(const QString &start, const QString &end, const QString &date = QStringLiteral("2026-12-14"))
{
    // Has the same zero allowance as closedWindow, but as a person-1 ozel_plan row for one date,
    // which defaults to the fixture day.
    return QStringLiteral("insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi, tarih) "
                          "values (1, 1, '%1', '%2', '00:00', 0, '%3');")
        .arg(start, end, date);
}

QString breakOf(const QString &start, const QString &end)
{
    // Adds a mola row for day type 1, the type the cases' rules and plans use.
    return QStringLiteral("insert into mola (gun_id, basla, bitis) values (1, '%1', '%2');").arg(start, end);
}

QString secondText(const std::optional<int> &second)
{
    // Shows an absent second as "-", so that an absent value and a second of 0 give different
    // text.
    return second ? QString::number(*second) : QStringLiteral("-");
}

// One line a fact, so that a difference names the fact.
QStringList described(const CardFacts &facts)
{
    // Each fact group gets its own line, so when QCOMPARE fails on the two lists, the first
    // differing line names the fact.
    QStringList lines{
        QStringLiteral("direction %1 door %2").arg(int(facts.direction)).arg(facts.doorId),
        QStringLiteral("holder %1 %2").arg(facts.holderId).arg(facts.holderName),
        QStringLiteral("person %1").arg(facts.personId ? QString::number(*facts.personId) : QStringLiteral("-")),
        QStringLiteral("group %1 planned %2").arg(facts.groupExists).arg(facts.planned),
    };
    // A missing rule is written as its own line, so a held copy that lost the rule never compares
    // equal to one that has it.
    if (const std::optional<Kural> &rule = facts.rule)
        lines << QStringLiteral("rule tip %1 window %2-%3 minutes %4 visits %5")
                     .arg(rule->tip)
                     .arg(rule->basla)
                     .arg(rule->bitis)
                     .arg(rule->sure)
                     .arg(rule->girisSayisi);
    else
        lines << QStringLiteral("no rule");
    for (const Interval &pause : facts.breaks)
        lines << QStringLiteral("break %1-%2").arg(pause.start).arg(pause.end);
    // Visits are listed in their order in facts.visits, so the two copies must also agree on that
    // order.
    for (const CardFacts::Visit &v : facts.visits)
        lines << QStringLiteral("visit %1 %2-%3 open %4 read %5")
                     .arg(v.id)
                     .arg(secondText(v.entrySecond), secondText(v.exitSecond))
                     .arg(v.open)
                     .arg(v.openedBy);
    return lines;
}

} // namespace

class TestHeldDay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // at is the moment of the read and heldAt is when the held copy is read from the tables;
    // closed is how many earlier visits the decision closes.
    void heldCopyTellsWhatTheTablesTell_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<uint>("card");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("heldAt");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("closed");

        const auto add = [](const char *name, const QString &sql, int terminal, uint card, QTime at, int status,
                            int message, int closed = 0) {
            // Every row added through add reads and holds at the same moment; only the last row,
            // added directly, separates the two.
            const QDateTime moment(LineFixture::day, at);
            QTest::newRow(name) << sql << terminal << card << moment << moment << status << message << closed;
        };
        // Three closed visits of 5, 5 and 2 minutes, all before 09:00.
        const QString three = visit("08:10", "08:15") + visit("08:30", "08:35") + visit("08:50", "08:52");

        add("count limit reached", three, 1, 123456, QTime(9, 0), EntryRefused, CountReached);
        // Marking the 08:50 visit as refused (giris_izin 0) leaves two counted visits, so the
        // 09:00 entry is allowed.
        add("refused entries do not count",
            three + QStringLiteral("update personel_giriscikis set giris_izin = 0 where giris_saat = '08:50'"), 1,
            123456, QTime(9, 0), EntryAllowed, Granted);
        // Visits of 8 and 7 minutes (15 in all) reach the minute limit, while 7 and 7 (14) in the
        // next row stay below it.
        add("minute limit reached", visit("13:00", "13:08") + visit("13:20", "13:27"), 1, 123456, QTime(14, 0),
            EntryRefused, MinutesReached);
        add("minutes below the limit", visit("13:00", "13:07") + visit("13:20", "13:27"), 1, 123456, QTime(14, 0),
            EntryAllowed, Granted);
        // The read at 10:15:40 is still inside the 10:00–10:15 break, so the break allows it
        // despite the three visits.
        add("entry during a break", three + breakOf("10:00", "10:15"), 1, 123456, QTime(10, 15, 40), EntryAllowed,
            DuringBreak);
        add("special plan replaces the rule", closedSpecial("08:00", "12:00"), 1, 123456, QTime(9, 0), EntryRefused,
            CountReached);
        add("special plan of tomorrow", closedSpecial("08:00", "12:00", QStringLiteral("2026-12-15")), 1, 123456,
            QTime(9, 0), EntryAllowed, Granted);
        // The special plan covers 12:30, but with no day rule at that moment the answer is
        // NoRuleNow.
        add("special plan needs a rule of the day", closedSpecial("12:00", "13:00"), 1, 123456, QTime(12, 30),
            EntryAllowed, NoRuleNow);
        // These three rows fit a comparison of the read's minute with the stored times. 12:30 is
        // before 12:30:30, so the first window misses and the second holds, and a 09:00 read
        // misses a plan starting at 09:00:30.
        add("rule starts a few seconds after the minute", closedWindow("12:30:30", "12:45"), 1, 123456,
            QTime(12, 30, 45), EntryAllowed, NoRuleNow);
        add("rule ends a few seconds into the minute", closedWindow("12:20", "12:30:30"), 1, 123456, QTime(12, 30, 45),
            EntryRefused, CountReached);
        add("special plan starts a few seconds after the minute", closedSpecial("09:00:30", "10:00"), 1, 123456,
            QTime(9, 0), EntryAllowed, Granted);
        // Card 123457's stored text is found by neither lookup, so it is refused as unknown.
        add("card stored without zeros", {}, 1, 123457, QTime(9, 0), EntryRefused, UnknownCard);
        // A second card row, '00123457', does not make card 123457 known either.
        add("first of two cards of one number holds it",
            QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) "
                           "values (4, '00123457', 'Veli', 'Can', 1)"),
            1, 123457, QTime(9, 0), EntryRefused, UnknownCard);
        add("card not on file", {}, 1, 555, QTime(9, 0), EntryRefused, UnknownCard);
        add("unknown card at the exit", {}, 2, 555, QTime(9, 0), ExitUnknownCard, UnknownCard);
        add("exit without an open visit", {}, 2, 123456, QTime(14, 30, 10), ExitAccepted, NoEntryFound);
        // Both visits are open; the exit closes only one of them, so closed is 1.
        add("exit closes the last of two open visits", visit("08:00") + visit("09:00"), 2, 123456, QTime(9, 7, 40),
            ExitAccepted, Granted, 1);
        // The open 09:00 visit is closed by the 10:05:30 entry; the break is later in the day.
        add("forgotten visit closed by the next entry", visit("09:00") + breakOf("12:00", "12:30"), 1, 123456,
            QTime(10, 5, 30), EntryAllowed, Granted, 1);
        add("terminal on no door", {}, 3, 123456, QTime(9, 0, 12), NoDoor, UnknownTerminal);
        add("terminal of another line",
            QStringLiteral("insert into cihazlar (id, cihazadi, cihazno, cihazadres, hat) values (4, 'Öbür', 4, 60, 2);"
                           "insert into kapilar (id, kapiadi, giris_cihaz_id) values (8, 'B', 4)"),
            4, 123456, QTime(9, 0), NoDoor, UnknownTerminal);
        // Door 8 uses terminal 1 as its exit and terminal 3 as its entry, so a read at terminal 1
        // is treated as an exit.
        add("exit terminal of one door wins over entry of another",
            QStringLiteral("insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (8, 'B', 3, 1)"),
            1, 123456, QTime(9, 0), ExitAccepted, NoEntryFound);
        add("group without plan", QStringLiteral("delete from plan where tarih = '2026-12-14'"), 1, 123456, QTime(9, 0),
            EntryRefused, NoPlan);
        add("plan without a day type", QStringLiteral("update plan set gun_id = null where tarih = '2026-12-14'"), 1,
            123456, QTime(9, 0), EntryAllowed, NoRuleNow);
        add("missing group", {}, 1, 99, QTime(9, 0), EntryRefused, NoGroup);
        const QString bigCard = QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) "
                                               "values (4, '3000000000', 'Deniz', 'Ay', 1)");
        // 3000000000 read as a signed 32-bit number is -1294967296. Card 1294967296 must not match
        // the stored text '3000000000'.
        add("card above 2^31", bigCard, 1, 3000000000u, QTime(9, 0), EntryAllowed, Granted);
        add("card of the same text read signed", bigCard, 1, 1294967296u, QTime(9, 0), EntryRefused, UnknownCard);

        // Read just before midnight, the copy decides the first reads of the next day.
        const QString tomorrow = QStringLiteral("insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) "
                                                "values (1, 1, '00:00', '01:00', '00:15', 1);")
            + visit("00:01", "00:02", QStringLiteral("2026-12-15"));
        // The copy is read at 23:59 on the fixture day and the card at 00:05 the next day. The
        // 00:01–00:02 visit already uses up the one visit of the 00:00–01:00 rule, so the copy has
        // to hold tomorrow's rows to refuse.
        QTest::newRow("tomorrow's plan is held")
            << tomorrow << 1 << 123456u << QDateTime(LineFixture::day.addDays(1), QTime(0, 5))
            << QDateTime(LineFixture::day, QTime(23, 59)) << int(EntryRefused) << int(CountReached) << 0;
    }
    void heldCopyTellsWhatTheTablesTell()
    {
        QFETCH(QString, sql);
        QFETCH(int, terminal);
        QFETCH(uint, card);
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, heldAt);
        QFETCH(int, status);
        QFETCH(int, message);
        QFETCH(int, closed);

        const TestDatabase db;
        // The fixture's base rows come first, then the case's SQL; splitSqlScript splits the
        // joined script into statements that run one at a time.
        for (const QString &statement : splitSqlScript(lineFixtureRows() + u';' + sql))
            db.exec(statement);
        DoorConnection door(db.settings());
        QCOMPARE(door.open(), QString());
        // Line stays 0 when the tables do not know lines, and the same line is then passed to the
        // held read.
        const int line = door.tablesKnowLines() ? door.line() : 0;
        const CardRead read = CardRead::of(cardFrame(terminal, card), at, line);

        const CardFacts online = CardLookUp(door).facts(read);
        // The rollback runs on the same connection that both the online lookup and readHeldTables
        // use, between the two reads.
        QSqlQuery query(door.baglanti());
        QVERIFY(query.exec(QStringLiteral("rollback")));
        // The held copy is built from the tables as of heldAt and then asked about the same read
        // as the online lookup.
        const CardFacts held = HeldDay(readHeldTables(door.baglanti(), line, heldAt)).factsFor(read);
        // The copies are compared as text lines, so any difference shows as the first differing
        // fact.
        QCOMPARE(described(held), described(online));

        // Both fact sets go through the same decision object, so any difference in the result
        // comes from the facts.
        const PassDecision decision(20, true);
        const ReadRows rows = decision.decide(read, online);
        QCOMPARE(rows.movement.status, status);
        QCOMPARE(rows.movement.messageCode, message);
        QCOMPARE(int(rows.closedVisits.size()), closed);
        // Comparing the full JSON of both decisions checks every row a read would write, not only
        // the status and message checked above.
        QCOMPARE(QString::fromUtf8(decision.decide(read, held).toJson()), QString::fromUtf8(rows.toJson()));
    }
};

QTEST_GUILESS_MAIN(TestHeldDay)
#include "tst_heldday.moc"
