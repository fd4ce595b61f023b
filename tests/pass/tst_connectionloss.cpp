/*
 * Checks what the door does when its database server stops, freezes or disappears while idle, with
 * held decisions switched off. Each test builds a LineFixture and attaches a ConnectionKeeper to
 * its door, reporting into the terminals' RunningErrors. It then drives card reads through f.card
 * and checks three things: the reply bytes, the error and dropped-read counters, and the rows left
 * in hareketler and personel_giriscikis. The server is started once in initTestCase and stopped in
 * cleanupTestCase, so a test that stops or freezes it must bring it back before it ends. After the
 * door reconnects, f.db is reconnected separately before any f.scalar query.
 */
#include "base/runningerrors.h"
#include "data/connectionkeeper.h"
#include "data/connectionsettings.h"
#include "linefixture.h"
#include "ownserver.h"
#include "terminal/frames.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// These cases are the doors without held data: a read the database cannot
// decide stays unanswered.
const QString heldDecisionsOff = QStringLiteral("[ayarlar]\ncevrimdisikarar=0");

} // namespace

class TestConnectionLoss : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { OwnServer::startForTests(); }
    // Only runs after every test has left the server running, because each test restarts or
    // resumes it itself.
    void cleanupTestCase() { OwnServer::run(QStringLiteral("stop")); }

    void readsDuringAnOutageAreDroppedAndLaterOnesDecided()
    {
        LineFixture f({}, heldDecisionsOff);
        RunningErrors &errors = f.terminals->errors();
        // The keeper reports into the same RunningErrors object the test counts, so its outage and
        // restore entries show up in errors.count() and errors.latest().
        ConnectionKeeper keeper(*f.door, &errors);
        // A read while the server is up opens the visit at 09:00 that the later exit at 09:03
        // closes.
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));

        OwnServer::run(QStringLiteral("stop"));
        // With the server down and held decisions off, both the exit and the entry of another card
        // get an empty reply instead of a decision.
        QVERIFY(f.card(2, 123456, QTime(9, 1)).isEmpty());
        QVERIFY(f.card(1, 123457, QTime(9, 2)).isEmpty());
        // Two failed reads leave one error entry but two dropped reads, so the outage is reported
        // once while each unanswered read is counted.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.droppedReads(), 2);
        QVERIFY(!f.door->isConnected());

        OwnServer::run(QStringLiteral("start"));
        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected(), 5000);
        f.db.reconnect();
        // The latest entry is the restore notice, yet the count is still 1 at the end, so the
        // restore does not add an error.
        QCOMPARE(errors.latest(), QStringLiteral("Veritabanı bağlantısı yeniden kuruldu."));
        // This exit closes the 09:00 visit; the dropped 09:01 exit left nothing behind, as the two
        // queries below show.
        QCOMPARE(f.card(2, 123456, QTime(9, 3)), Frame::reply(2, 1));
        QCOMPARE(f.card(1, 123456, QTime(9, 4)), Frame::reply(1, 1));

        // Only the three answered reads are stored, from devices 1, 2, 1 at 09:00, 09:03 and
        // 09:04.
        QCOMPARE(f.scalar("select group_concat(concat(cihaz, '@', saat) order by id) from hareketler").toString(),
                 QStringLiteral("1@09:00:00,2@09:03:00,1@09:04:00"));
        // The second visit has no exit, so coalesce turns its null cikis_saat into an empty string
        // after the dash.
        QCOMPARE(f.scalar("select group_concat(concat(giris_saat, '-', coalesce(cikis_saat, '')) order by id) "
                          "from personel_giriscikis")
                     .toString(),
                 QStringLiteral("09:00:00-09:03:00,09:04:00-"));
        QCOMPARE(errors.count(), 1);
        QVERIFY2(f.messages.errors.isEmpty(), qPrintable(f.messages.errors.join(u'\n')));
    }

    // A server that stops answering without closing its connections, as
    // behind a dropped network: a read gives up instead of hanging.
    void stalledServerFailsTheReadAndIsReconnected()
    {
        LineFixture f({}, heldDecisionsOff);
        RunningErrors &errors = f.terminals->errors();
        ConnectionKeeper keeper(*f.door, &errors);
        const QString pid = OwnServer::pid();
        QVERIFY(!pid.isEmpty());

        // SIGSTOP freezes the server process, so its sockets stay open but nothing answers.
        QVERIFY(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-STOP"), pid}) == 0);
        QElapsedTimer waited;
        waited.start();
        const QByteArray reply = f.card(1, 123456, QTime(9, 0));
        const qint64 seconds = waited.elapsed() / 1000;
        // The server is resumed before any check, so that a failing QVERIFY, which returns at
        // once, cannot leave it frozen for the next test.
        QVERIFY(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-CONT"), pid}) == 0);
        QVERIFY(reply.isEmpty());
        // elapsed() is in milliseconds and integer division truncates, so 5999 ms counts as 5
        // seconds against three times doorQueryTimeoutSeconds.
        QVERIFY2(seconds <= 3 * ConnectionSettings::doorQueryTimeoutSeconds, qPrintable(QString::number(seconds)));
        QCOMPARE(errors.droppedReads(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected(), 5000);
        f.db.reconnect();
        QCOMPARE(f.card(1, 123456, QTime(9, 1)), Frame::reply(1, 1));
        // Only the 09:01 read is stored; the timed-out 09:00 read left no hareketler row.
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 1);
    }

    void serverGoneWhileIdleIsNoticed()
    {
        LineFixture f({}, heldDecisionsOff);
        RunningErrors &errors = f.terminals->errors();
        ConnectionKeeper keeper(*f.door, &errors);

        OwnServer::run(QStringLiteral("stop"));
        // No card is read here, so only the keeper's own checking can notice the outage; the wait
        // is twice pingInterval's count, passed to QTRY as milliseconds.
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 2 * int(ConnectionKeeper::pingInterval.count()));
        QVERIFY(!f.door->isConnected());
        OwnServer::run(QStringLiteral("start"));
        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected(), 5000);
        f.db.reconnect();
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
        QVERIFY2(f.messages.errors.isEmpty(), qPrintable(f.messages.errors.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestConnectionLoss)
#include "tst_connectionloss.moc"
