#include "base/runningerrors.h"
#include "data/connectionkeeper.h"
#include "linefixture.h"
#include "ownserver.h"
#include "pass/readjournal.h"
#include "terminal/frames.h"

#include <QTest>

namespace {

const QDate nextDay(2026, 12, 15);

// The door answers: an allowed entry or accepted exit (1), a refused entry (2).
QByteArray allowed(int terminal)
{
    return Frame::reply(quint8(terminal), 1);
}

QByteArray refused(int terminal)
{
    return Frame::reply(quint8(terminal), 2);
}

// The road of a card read with a keeper that brings its connection back
// once the watch hears the server, and its held day read.
struct OfflineLine : LineFixture
{
    explicit OfflineLine(const QString &extraSql = {})
        : LineFixture(extraSql)
        , keeper(*door, &errors, watch.get())
    {
        clock.moment = QDateTime(day, QTime(8, 0));
        pass->refreshHeldDay();
        QTRY_COMPARE(pass->heldSince(), clock.moment);
    }

    void serverBack()
    {
        OwnServer::run(QStringLiteral("start"));
        QTRY_VERIFY_WITH_TIMEOUT(door->isConnected() && pass->waitingReads() == 0, 10000);
        db.reconnect();
    }

    ConnectionKeeper keeper;
};

} // namespace

class TestOffline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { OwnServer::startForTests(); }
    void cleanupTestCase() { OwnServer::run(QStringLiteral("stop")); }

    void outageReadsAreAnsweredThenStoredOnceInOrder()
    {
        OfflineLine f;
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), allowed(1));

        OwnServer::run(QStringLiteral("stop"));
        // Out and in twice more, which the count rule of three allows; the
        // fourth entry is refused, and so is a card nobody holds.
        QCOMPARE(f.card(2, 123456, QTime(9, 5)), allowed(2));
        QCOMPARE(f.card(1, 123456, QTime(9, 10)), allowed(1));
        QCOMPARE(f.card(2, 123456, QTime(9, 12)), allowed(2));
        QCOMPARE(f.card(1, 123456, QTime(9, 20)), allowed(1));
        QCOMPARE(f.card(2, 123456, QTime(9, 21)), allowed(2));
        QCOMPARE(f.card(1, 123456, QTime(9, 30)), refused(1));
        QCOMPARE(f.card(1, 777, QTime(9, 31)), refused(1));
        QCOMPARE(f.pass->waitingReads(), 7);
        QCOMPARE(f.errors.droppedReads(), 0);
        QCOMPARE(f.errors.doorState(),
                 QStringLiteral("Veritabanına ulaşılamıyor: kapılar kayıtlı bilgilerle karar veriyor, 7 okuma bekliyor"));
        QVERIFY(f.datalar->harekettable()->index(f.datalar->harekettable()->rowCount() - 1, 0)
                    .data(MovementLogView::OfflineRole)
                    .toBool());

        f.serverBack();
        QCOMPARE(f.errors.doorState(), QString());
        QCOMPARE(f.scalar("select group_concat(concat(saat, '/', gecisdurum, '/', durummesaj, '/', cevrimdisi) "
                          "order by okuma_no) from hareketler")
                     .toString(),
                 QStringLiteral("09:00:00/1/7/0,09:05:00/3/7/1,09:10:00/1/7/1,09:12:00/3/7/1,09:20:00/1/7/1,"
                                "09:21:00/3/7/1,09:30:00/2/1/1,09:31:00/2/6/1"));
        QCOMPARE(f.scalar("select count(distinct okuma_no) from hareketler").toInt(), 8);
        QCOMPARE(f.scalar("select group_concat(concat(giris_saat, '-', coalesce(cikis_saat, ''), '/', giris_izin) "
                          "order by okuma_no) from personel_giriscikis")
                     .toString(),
                 QStringLiteral("09:00:00-09:05:00/1,09:10:00-09:12:00/1,09:20:00-09:21:00/1,09:30:00-/0,09:31:00-/0"));

        // The tables decide again, and see what was decided without them.
        QCOMPARE(f.card(1, 123456, QTime(9, 40)), refused(1));
        QCOMPARE(f.scalar("select cevrimdisi from hareketler order by id desc limit 1").toInt(), 0);
    }

    // An entry decided by the tables and its exit decided without them, and
    // the reverse, make one visit each.
    void aVisitSpansTheOutage()
    {
        OfflineLine f;
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), allowed(1));
        OwnServer::run(QStringLiteral("stop"));
        QCOMPARE(f.card(2, 123456, QTime(9, 4)), allowed(2));
        QCOMPARE(f.card(1, 123456, QTime(9, 10)), allowed(1));
        f.serverBack();
        QCOMPARE(f.card(2, 123456, QTime(9, 15)), allowed(2));
        QCOMPARE(f.scalar("select group_concat(concat(giris_saat, '-', cikis_saat, '/', mesaj) order by id) "
                          "from personel_giriscikis")
                     .toString(),
                 QStringLiteral("09:00:00-09:04:00/7,09:10:00-09:15:00/7"));
    }

    // A server that stops answering without closing its connections, as
    // behind a cut cable: the read that meets it is answered from the held
    // copy once the connection's read limit has passed, the next at once.
    void aSilentServerIsDecidedWithout()
    {
        OfflineLine f;
        const QString pid = OwnServer::pid();
        QVERIFY(!pid.isEmpty());
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), allowed(1));

        QVERIFY(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-STOP"), pid}) == 0);
        QCOMPARE(f.card(2, 123456, QTime(9, 5)), allowed(2));
        QVERIFY(!f.door->isConnected());
        QCOMPARE(f.card(1, 123456, QTime(9, 6)), allowed(1));
        QVERIFY(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-CONT"), pid}) == 0);

        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected() && f.pass->waitingReads() == 0, 10000);
        QCOMPARE(f.scalar("select group_concat(concat(giris_saat, '-', coalesce(cikis_saat, '')) order by id) "
                          "from personel_giriscikis")
                     .toString(),
                 QStringLiteral("09:00:00-09:05:00,09:06:00-"));
    }

    void killedDuringAnOutageReplaysAtTheNextStartOnce()
    {
        OfflineLine f;
        OwnServer::run(QStringLiteral("stop"));
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), allowed(1));
        QCOMPARE(f.card(2, 123456, QTime(9, 5)), allowed(2));
        // The program dies: nothing but its journal is left.
        f.pass.reset();
        OwnServer::run(QStringLiteral("start"));
        f.db.reconnect();
        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected(), 10000);
        QCOMPARE(f.datalar->reconnect(), QString());

        // A first replay committed its reads but died before the journal
        // heard of it.
        RoadSettings road = f.datalar->roadSettings();
        road.journalPath = f.dir.filePath(QStringLiteral("okumalar.sqlite"));
        {
            ReadJournal journal(road.journalPath, road.hat);
            QCOMPARE(journal.open(), QString());
            RecordWriters writers(*f.door);
            QList<std::pair<ReadRows, ReadKey>> reads;
            for (const JournaledRead &read : journal.waiting(10))
                reads << std::pair{*ReadRows::fromJson(read.rows), ReadKey{read.line, read.number, true}};
            QCOMPARE(reads.size(), 2);
            writers.storeJournaled(reads);
        }
        // The next start empties the line's movement log, then replays.
        QCOMPARE(f.datalar->emptyMovementLog(), QString());
        f.pass = std::make_unique<PassService>(*f.terminals, *f.door, *f.watch, road, f.clock);
        QTRY_COMPARE(f.pass->waitingReads(), 0);
        QCOMPARE(f.scalar("select group_concat(concat(saat, '/', cevrimdisi) order by okuma_no) from hareketler")
                     .toString(),
                 QStringLiteral("09:00:00/1,09:05:00/1"));
        QCOMPARE(f.scalar("select group_concat(concat(giris_saat, '-', cikis_saat)) from personel_giriscikis")
                     .toString(),
                 QStringLiteral("09:00:00-09:05:00"));
    }

    // The held day reaches into tomorrow; a visit opened before midnight is
    // not closed after it, as with the tables.
    void anOutageAcrossMidnight()
    {
        OfflineLine f(QStringLiteral("insert into grup (id, aciklama) values (2, 'Gece');"
                                     "insert into plan (grup_id, tarih, gun_id) values (2, '2026-12-15', 1);"
                                     "insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) values "
                                     "(4, '0000000444', 'Gül', 'Er', 2)"));
        QCOMPARE(f.card(1, 123456, QTime(23, 50)), allowed(1));
        OwnServer::run(QStringLiteral("stop"));
        QCOMPARE(f.card(2, 123456, QTime(0, 3), nextDay), allowed(2));
        QCOMPARE(f.card(1, 444, QTime(0, 5), nextDay), allowed(1));
        f.serverBack();
        QCOMPARE(f.scalar("select group_concat(concat(tarih, ' ', giris_saat, '-', coalesce(cikis_saat, ''), '/', "
                          "mesaj) order by id) from personel_giriscikis")
                     .toString(),
                 QStringLiteral("2026-12-14 23:50:00-/3,2026-12-15 00:00:00-00:03:00/10,2026-12-15 00:05:00-/3"));
    }

    void aReadTheDatabaseRefusesStaysInTheJournal()
    {
        OfflineLine f;
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), allowed(1));
        f.db.exec(QStringLiteral("create trigger refuse_777 before insert on personel_giriscikis for each row "
                                 "begin if new.kartno = '0000000777' then "
                                 "signal sqlstate '45000' set message_text = 'kart kapalı'; end if; end"));
        OwnServer::run(QStringLiteral("stop"));
        QCOMPARE(f.card(1, 777, QTime(9, 2)), refused(1));
        QCOMPARE(f.card(2, 123456, QTime(9, 5)), allowed(2));
        f.serverBack();
        QCOMPARE(f.pass->refusedReads(), 1);
        QVERIFY2(f.errors.latest().contains(QStringLiteral("kart kapalı")), qPrintable(f.errors.latest()));
        QCOMPARE(f.scalar("select group_concat(saat order by okuma_no) from hareketler").toString(),
                 QStringLiteral("09:00:00,09:05:00"));
        QCOMPARE(f.scalar("select cikis_saat from personel_giriscikis").toString(), QStringLiteral("09:05:00"));
    }

    // Past the hours it is trusted for, the held copy still judges known
    // cards by the last rules it holds, and says so.
    void heldDataPastItsTrustUsesTheLastRules()
    {
        OfflineLine f;
        OwnServer::run(QStringLiteral("stop"));
        QCOMPARE(f.card(1, 123456, QTime(9, 0), nextDay.addDays(2)), allowed(1));
        QCOMPARE(f.card(1, 777, QTime(9, 1), nextDay.addDays(2)), refused(1));
        QVERIFY2(f.errors.latest().contains(QStringLiteral("24 saatten eski")), qPrintable(f.errors.latest()));
        f.serverBack();
        QCOMPARE(f.scalar("select group_concat(durummesaj order by okuma_no) from hareketler").toString(),
                 QStringLiteral("7,6"));
    }
};

QTEST_GUILESS_MAIN(TestOffline)
#include "tst_offline.moc"
