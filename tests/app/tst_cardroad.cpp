// The card road on its own thread, as the application runs it, beside a
// user-interface thread that is busy or ends.

#include "data/datalar.h"
#include "data/inifile.h"
#include "data/sqlscript.h"
#include "deductions/gunlukdurumform.h"
#include "fixedclock.h"
#include "linefixture.h"
#include "pass/passservice.h"
#include "roadonthread.h"
#include "scriptedmessages.h"
#include "terminal/frames.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

struct Road
{
    explicit Road(const QString &extraSql = {})
    {
        // The rows go in before the ini and Tdatalar are made, so Tdatalar already finds them when
        // it starts.
        for (const QString &statement : splitSqlScript(lineFixtureRows() + u';' + extraSql))
            db.exec(statement);
        ini = std::make_unique<IniFile>(db.writeIni(dir));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        const RoadSettings settings = datalar->roadSettings();
        road = std::make_unique<RoadOnThread>(settings, messages, errors);
        road->start(passOnRoad(settings, clock, datalar.get()));
        road->road.startAnnouncement();
        const QByteArray count = hextotext(Frame::terminalCount(3));
        // QTRY_VERIFY keeps handling events until the count frame for three terminals has been
        // written, or fails after its default timeout.
        QTRY_VERIFY(road->written().contains(count));
        // The line lives on the road's thread, so its record is cleared there. From then on
        // written() holds only replies, which lets the first test compare it with an exact list.
        road->onRoad([&] { road->line->written.clear(); });
    }

    // Shows the cards at the road without waiting for it.
    void post(const QList<QByteArray> &frames)
    {
        // Each frame is queued to the line object, so feed runs on the road's thread. Queued calls
        // to one object run in the order they were posted, so the frames reach the road in list
        // order.
        FakeSerialLine *line = road->line;
        for (const QByteArray &frame : frames)
            QMetaObject::invokeMethod(
                line, [line, frame] { line->feed(frame); }, Qt::QueuedConnection);
    }

    // toInt turns a NULL or non-numeric result into 0.
    int scalar(const char *sql) { return db.scalar(QString::fromUtf8(sql)).toInt(); }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    RunningErrors errors;
    FixedClock clock{QDateTime(LineFixture::day, QTime(9, 0))};
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    // Members are destroyed in reverse order, so the road goes first, before the Tdatalar, ini,
    // clock, error record and messages it was given, and the database goes last.
    std::unique_ptr<RoadOnThread> road;
};

} // namespace

class TestCardRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With this thread asleep, the road alone must store and answer three reads. Their readStored
    // signals then arrive in read order once events run again, and the movement log and daily
    // status follow.
    void readsAreAnsweredWhileTheWindowsAreBusyAndShownInOrder()
    {
        Road r;
        Tgunlukdurumform gunlukDurum(*r.datalar, r.messages, r.errors, r.clock);
        gunlukDurum.show();
        QSignalSpy stored(r.datalar.get(), &Tdatalar::readStored);

        r.post({cardFrame(1, 123456), cardFrame(2, 123456), cardFrame(1, 123456)});
        // A preview being painted, a long query: this thread takes no events.
        QThread::msleep(1500);
        // The three movements are stored and the three replies written while this thread slept, so
        // storing and answering happen on the road's thread.
        QCOMPARE(r.scalar("select count(*) from hareketler"), 3);
        QCOMPARE(r.road->written(), (QList<QByteArray>{Frame::reply(1, 1), Frame::reply(2, 1), Frame::reply(1, 1)}));
        // The spy counts nothing during the sleep, so readStored is emitted only when this thread
        // handles events again.
        QCOMPARE(stored.size(), 0);

        QTRY_COMPARE(stored.size(), 3);
        QStringList seen;
        for (const QList<QVariant> &read : std::as_const(stored)) {
            const ReadRows::Movement movement = read.at(0).value<StoredRead>().rows.movement;
            seen << kartMetni(movement.cardNumber) + u'@' + QString::number(movement.terminal);
        }
        // kartMetni pads the card to ten digits, so 123456 reads as 0000123456; the terminals 1,
        // 2, 1 follow the posting order.
        QCOMPARE(seen, (QStringList{"0000123456@1", "0000123456@2", "0000123456@1"}));
        const MovementLogView *log = r.datalar->harekettable();
        QCOMPARE(log->rowCount(), 3);
        // Row n of the movement log must hold the id of the n-th stored read, so the log keeps the
        // order in which the road stored them.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(log->value(row, "id").toLongLong(), stored.at(row).at(0).value<StoredRead>().movementId.value());
        // Ayşe went in again.
        QTRY_COMPARE(gunlukDurum.liste()->model()->rowCount(), 1);
        // All three reads are of one card, so the list has a single row.
        QCOMPARE(gunlukDurum.liste()->model()->index(0, 0).data().toString(), QStringLiteral("0000123456"));
        QVERIFY2(r.errors.count() == 0, qPrintable(r.errors.latest()));
    }

    // The same person at two lines at once, with room for one more entry:
    // the second read waits for the first and sees its visit.
    void readsOfOnePersonOnTwoLinesAreDecidedOneAfterTheOther()
    {
        Road r;
        // A road of its own keeps a journal of its own.
        RoadSettings otherSettings = r.datalar->roadSettings();
        otherSettings.journalPath += QStringLiteral(".other");
        RoadOnThread other(otherSettings, r.messages, r.errors);
        other.start(passOnRoad(otherSettings, r.clock));
        other.road.startAnnouncement();
        QTRY_VERIFY(other.written().contains(hextotext(Frame::terminalCount(3))));

        // Repeating the near-simultaneous reads gives an ordering that only sometimes goes wrong
        // more chances to show.
        for (int round = 0; round < 5; ++round) {
            r.db.exec("delete from personel_giriscikis");
            r.db.exec("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                      "giris_izin, kapi, cikisvarmi) values "
                      "(1, '0000123456', '2026-12-14', '08:10', '08:15', 1, 7, 1), "
                      "(1, '0000123456', '2026-12-14', '08:20', '08:25', 1, 7, 1)");
            // hareketler is not emptied between rounds, so each round counts from its own start.
            const int before = r.scalar("select count(*) from hareketler");
            r.post({cardFrame(1, 123456)});
            FakeSerialLine *line = other.line;
            QMetaObject::invokeMethod(
                line, [line] { line->feed(cardFrame(1, 123456)); }, Qt::QueuedConnection);
            // Both reads become movements, the refused one too.
            QTRY_COMPARE(r.scalar("select count(*) from hareketler"), before + 2);
            // Worked: starting from two rows with giris_izin 1, the first decided read adds a
            // third, and the second, seeing it, is stored with giris_izin 0. Had both been decided
            // at once, each would have seen two, giving counts of 4 and 0.
            QCOMPARE(r.scalar("select count(*) from personel_giriscikis where giris_izin = 1"), 3);
            QCOMPARE(r.scalar("select count(*) from personel_giriscikis where giris_izin = 0"), 1);
        }
        QVERIFY2(r.errors.count() == 0, qPrintable(r.errors.latest()));
    }

    // Two programs, one per line, on one database: each empties only its
    // own movement log at start and knows only its own terminals, and a
    // visit entered at one line is closed at the other.
    void twoLinesShareTheDatabase()
    {
        Road first("insert into cihazlar (id, cihazadi, cihazno, cihazadres, hat) values "
                   "(11, 'Giriş B', 1, 17, 2), (12, 'Çıkış B', 2, 42, 2);"
                   "insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (8, 'WC B', 11, 12);"
                   "insert into hareketler (kartno, tarih, cihaz, hat) values "
                   "('0000000001', '2026-12-14', 1, 1), ('0000000002', '2026-12-14', 1, 2)");
        QCOMPARE(first.db.scalar("select group_concat(kartno) from hareketler").toString(),
                 QStringLiteral("0000000002"));
        QTemporaryDir secondDir;
        // The second ini differs only by hat=2, so both programs use one database.
        const IniFile secondIni(first.db.writeIni(secondDir, "[ayarlar]\nhat=2"));
        Tdatalar second(secondIni, first.messages);
        QVERIFY(second.isReady());
        QCOMPARE(first.scalar("select count(*) from hareketler"), 0);
        QCOMPARE(second.cihaztable()->rowCount(), 2);
        QCOMPARE(second.cihaztable()->value(0, "cihazadi").toString(), QStringLiteral("Giriş B"));
        QCOMPARE(first.datalar->cihaztable()->rowCount(), 3);

        RoadOnThread secondRoad(second.roadSettings(), first.messages, first.errors);
        secondRoad.start(passOnRoad(second.roadSettings(), first.clock));
        secondRoad.road.startAnnouncement();
        QTRY_VERIFY(secondRoad.written().contains(hextotext(Frame::terminalCount(2))));

        first.post({cardFrame(1, 123456)});
        QTRY_COMPARE(first.scalar("select count(*) from hareketler"), 1);
        FakeSerialLine *line = secondRoad.line;
        QMetaObject::invokeMethod(
            line, [line] { line->feed(cardFrame(2, 123456)); }, Qt::QueuedConnection);
        QTRY_COMPARE(first.scalar("select count(*) from hareketler"), 2);
        QCOMPARE(first.db.scalar("select group_concat(concat(hat, ':', cihaz, ':', kapi) order by id) from hareketler")
                     .toString(),
                 QStringLiteral("1:1:7,2:2:8"));
        // There is one closed visit row, still at door 7, so the exit at the other line closed the
        // open visit instead of adding a new one.
        QCOMPARE(
            first.db.scalar("select concat(count(*), ':', sum(cikisvarmi), ':', max(kapi)) from personel_giriscikis")
                .toString(),
            QStringLiteral("1:1:7"));
        QVERIFY2(first.errors.count() == 0, qPrintable(first.errors.latest()));
    }

    // Ending the program while reads wait or are decided: each read is
    // stored whole and answered, or not touched at all.
    void stoppingFinishesTheReadInFlight()
    {
        // Forty people with cards 500000 to 500039, padded to ten digits from the sequence table,
        // so every read belongs to a different person.
        Road r("insert into personel_kartlari (kartno, adi, soyadi, hesap_kod) "
               "select lpad(seq, 10, '0'), 'Ad', 'Soyad', 1 from seq_500000_to_500039");
        QList<QByteArray> frames;
        for (int i = 0; i < 40; ++i)
            frames << cardFrame(1, 500000 + i);
        // All forty are queued at once, so some reads are still waiting or being decided when stop
        // is called.
        r.post(frames);
        QTRY_VERIFY(r.scalar("select count(*) from hareketler") > 0);
        r.road->road.stop();

        // stop has returned and the road no longer runs, so the counts below are final.
        QVERIFY(!r.road->road.isRunning());
        const int movements = r.scalar("select count(*) from hareketler");
        // Every entry stored has its pair, and no pair is without its entry.
        QCOMPARE(r.scalar("select count(*) from personel_giriscikis"), movements);
        // The cards are distinct, so this join yields one row per movement that has a visit;
        // equality with the movement count means no movement lacks its visit.
        QCOMPARE(r.scalar("select count(*) from hareketler h join personel_giriscikis p on p.kartno = h.kartno"),
                 movements);
        // A second stop, on a road already stopped, must also return.
        r.road->road.stop();
    }
};

QTEST_MAIN(TestCardRoad)
#include "tst_cardroad.moc"
