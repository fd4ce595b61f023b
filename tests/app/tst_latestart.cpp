#include "app/anaform.h"
#include "app/navigationbar.h"
#include "app/program.h"
#include "base/filelocations.h"
#include "data/readrows.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "ownserver.h"
#include "pass/readjournal.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A read an earlier program decided from its held copy and journaled
// before it died.
void journalOfAnEarlierProgram(const QDate &day)
{
    ReadRows rows;
    rows.personId = 1;
    rows.movement = {1, 1, 123456, QStringLiteral("Ayşe Kaya"), day, QTime(8, 30), 7, 7};
    ReadRows::Pair pair;
    pair.personId = 1;
    pair.cardNumber = 123456;
    pair.doorId = 7;
    pair.date = day;
    pair.entry = QTime(8, 30);
    pair.messageCode = 7;
    pair.girisIzin = 1;
    rows.pair = pair;
    ReadJournal journal(FileLocations::journalFile(1), 1);
    // open returns an empty string when it succeeds.
    QCOMPARE(journal.open(), QString());
    const std::optional<qint64> number = journal.nextNumber();
    QVERIFY(number);
    QVERIFY(journal.append({*number, 1, 1, QStringLiteral("0000123456"), day, QTime(8, 30), 1, 7, rows.toJson(), {}}));
}

} // namespace

class TestLateStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { OwnServer::startForTests(); }
    void cleanupTestCase() { OwnServer::run(QStringLiteral("stop")); }

    // Started during an outage after a death during it: the program waits for
    // the server, then empties its movement log, stores the journal and
    // starts its line.
    void aStartWithoutTheDatabaseWaitsForIt()
    {
        TestDatabase db;
        db.exec("insert into cihazlar (id, cihazadi, cihazno, cihazadres) values (1, 'Giriş', 1, 17), "
                "(2, 'Çıkış', 2, 42)");
        db.exec("insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (7, 'WC', 1, 2)");
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) values (1, '0000123456', 'Ayşe', 'Kaya')");
        // A movement from the previous day, which must be gone after the start.
        db.exec("insert into hareketler (kartno, tarih, saat) values ('0000000001', '2026-12-13', '17:00')");
        QTemporaryDir dir;
        db.writeIni(dir);
        const QDate day(2026, 12, 14);
        journalOfAnEarlierProgram(day);

        // The server is stopped before the Program is built.
        OwnServer::run(QStringLiteral("stop"));
        ScriptedMessages messages;
        FixedClock clock(QDateTime(day, QTime(9, 0)));
        FakeSerialLine *port = nullptr;
        Program program(
            dir.path(), messages,
            [&port] {
                auto made = std::make_unique<FakeSerialLine>();
                port = made.get();
                return made;
            },
            clock);
        program.anaform().show();
        QVERIFY(!program.anaform().navigationBar()->isVisible());

        OwnServer::run(QStringLiteral("start"));
        // The restart dropped the test's own connection, so it is opened again.
        db.reconnect();
        QTRY_VERIFY_WITH_TIMEOUT(program.anaform().navigationBar()->isVisible(), 10000);
        // Only the journaled read remains, at 08:30 and marked in cevrimdisi.
        QTRY_COMPARE_WITH_TIMEOUT(db.scalar("select group_concat(concat(saat, '/', cevrimdisi)) from hareketler"),
                                  QVariant(QStringLiteral("08:30:00/1")), 10000);
        // Its visit is still open, with no exit.
        QCOMPARE(db.scalar("select concat(giris_saat, '/', cikisvarmi) from personel_giriscikis").toString(),
                 QStringLiteral("08:30:00/0"));
        QTRY_VERIFY(port != nullptr);
    }
};

QTEST_MAIN(TestLateStart)
#include "tst_latestart.moc"
