/*
 * Drives LineSequence tick by tick on a fake serial line, without a real timer. Bench hands the
 * sequence callbacks for the database state, the stored terminals, ending the application and
 * reporting errors. After each tick it notes the step counter (sayac) that each written frame and
 * each reopen of the port belongs to. The tests pin down the step numbers of the addressing run
 * and of the announcement. They also cover the report phase ending through finishReports or by
 * itself at step 1003, DSR changes, a lost database, reopen failures, and the limit on reports.
 */
#include "fakeserialline.h"
#include "scriptedmessages.h"
#include "terminal/frames.h"
#include "terminal/linesequence.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A sequence on a fake line that notes at which step each frame went out.
struct Bench
{
    // sequence is declared after every member its constructor and callbacks use, so they exist
    // when it is built. The lambdas read connected and terminals at call time, so a test can
    // change them afterwards.
    explicit Bench(QList<StoredTerminal> stored = {})
        : terminals(std::move(stored))
        , sequence(port, messages,
                   {[this] { return connected; }, [this] { return terminals; }, [this] { ended = true; },
                    [this](const QString &text) { errors << text; }})
    {
    }

    // Ticks until the timer stops or step last is reached.
    void runUntil(int last)
    {
        // Stops as soon as the timer is off or sayac has reached last; runUntil(4) stops once
        // sayac is 4 or more.
        while (sequence.timerOn() && sequence.sayac() < last) {
            const qsizetype before = port.written.size();
            const int opensBefore = port.opens;
            sequence.tick();
            // A reopen during a tick is recorded under the step reached after that tick.
            if (port.opens != opensBefore)
                reopens << sequence.sayac();
            // Only frames written during this tick are tagged, each with the step after the tick.
            for (qsizetype i = before; i < port.written.size(); ++i)
                frames << qMakePair(sequence.sayac(), port.written.at(i));
        }
    }

    QList<int> stepsOf(const QString &hexText) const
    {
        QList<int> steps;
        for (const auto &[step, frame] : frames) {
            // The expected text goes through hextotext, so it is compared as bytes.
            if (frame == hextotext(hexText))
                steps << step;
        }
        return steps;
    }

    FakeSerialLine port;
    ScriptedMessages messages;
    QList<StoredTerminal> terminals;
    bool connected = true;
    bool ended = false;
    QStringList errors;
    LineSequence sequence;
    QList<QPair<int, QByteArray>> frames;
    QList<int> reopens;
};

QList<StoredTerminal> numbered(int count)
{
    QList<StoredTerminal> terminals;
    // Addresses are 0x10 + i % 200, so they wrap around: i = 1 gives 0x11, and i = 200 gives 0x10
    // again; the numbers run from 1 to count.
    for (int i = 1; i <= count; ++i)
        terminals << StoredTerminal{0x10 + i % 200, i};
    return terminals;
}

} // namespace

class TestLineSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressingRunWithThreeTerminals()
    {
        Bench b({{0x11, 1}, {0x2A, 2}, {0x33, 3}});
        b.sequence.startAddressing();
        b.runUntil(4);
        // The start frame goes out at step 2 and the address request at step 4, each one step
        // after a reopen (1 and 3); the mode is still not gecismodu.
        QCOMPARE(b.stepsOf(Frame::addressingStart()), QList<int>{2});
        QCOMPARE(b.stepsOf(Frame::addressRequest()), QList<int>{4});
        QCOMPARE(b.reopens, (QList<int>{1, 3}));
        QVERIFY(!b.sequence.gecismodu());

        b.runUntil(40);
        QVERIFY(b.sequence.timerOn());
        QSignalSpy ended(&b.sequence, &LineSequence::reportPhaseEnded);
        // finishReports jumps to step 1003, emits reportPhaseEnded once and switches to gecismodu.
        b.sequence.finishReports();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(b.sequence.sayac(), 1003);
        QVERIFY(b.sequence.gecismodu());

        b.runUntil(2000);
        // Assignments go out two steps apart from 1006, each one step after a reopen. The last
        // terminal's assignment is sent twice (1010 and 1012), and the terminal count at 1013 ends
        // the run.
        QCOMPARE(b.stepsOf(Frame::numberAssignment(0x11, 1)), QList<int>{1006});
        QCOMPARE(b.stepsOf(Frame::numberAssignment(0x2A, 2)), QList<int>{1008});
        QCOMPARE(b.stepsOf(Frame::numberAssignment(0x33, 3)), (QList<int>{1010, 1012}));
        QCOMPARE(b.stepsOf("01 00 03 01 01 FF FF 09"), QList<int>{1013});
        QCOMPARE(b.reopens, (QList<int>{1, 3, 1005, 1007, 1009, 1011}));
        QVERIFY(!b.sequence.timerOn());
        QVERIFY(!b.sequence.mesgul());
        QCOMPARE(b.sequence.sayac(), 1013);
    }

    void noTerminalsAnnouncesZero()
    {
        Bench b;
        b.sequence.startAddressing();
        b.runUntil(10);
        b.sequence.finishReports();
        // With no reports there is one warning about 0 terminals, and the only frame is a count of
        // 0 at step 1007.
        QCOMPARE(b.messages.warnings, QStringList{"UYARI|Otomatik Adresleme sonucunda 0 adet cihaz bulunmuştur. "});
        b.frames.clear();
        b.runUntil(2000);
        QCOMPARE(b.frames.size(), 1);
        QCOMPARE(b.stepsOf("01 00 00 01 01 FF FF 09"), QList<int>{1007});
    }

    void manyTerminalsStopAtTheLastAddressingStep()
    {
        Bench b(numbered(250));
        b.sequence.startAddressing();
        b.runUntil(10);
        b.sequence.finishReports();
        b.frames.clear();
        b.runUntil(2000);
        // The assignments stop at step 1450: 1006 + 2 × 222 is the 223rd of 250. That makes 224
        // frames with the count, and the count frame still says 250, at step 1488 after a reopen
        // at 1487.
        QCOMPARE(b.frames.size(), 224);
        QCOMPARE(b.frames.at(222).first, 1450);
        QCOMPARE(b.frames.at(222).second, hextotext(Frame::numberAssignment(b.terminals.at(222).address, 223)));
        QCOMPARE(b.stepsOf(Frame::terminalCount(250)), QList<int>{1488});
        QCOMPARE(b.reopens.last(), 1487);
    }

    void reportPhaseEndsByItselfWithoutTheEndFrame()
    {
        Bench b;
        QSignalSpy ended(&b.sequence, &LineSequence::reportPhaseEnded);
        b.sequence.startAddressing();
        b.runUntil(1002);
        QVERIFY(!b.sequence.gecismodu());
        QCOMPARE(ended.count(), 0);
        // Without finishReports the phase ends by itself when step 1003 is reached, with one
        // signal.
        b.runUntil(1003);
        QVERIFY(b.sequence.gecismodu());
        QCOMPARE(ended.count(), 1);
    }

    void announcementAtStartAndWhenDsrReturns()
    {
        Bench b({{0x11, 1}, {0x2A, 2}});
        b.sequence.startAnnouncement();
        b.runUntil(2000);
        // The announcement reopens the port at 1487, sends the count at 1488, then leaves DTR set
        // and the sequence idle.
        QCOMPARE(b.reopens, QList<int>{1487});
        QCOMPARE(b.stepsOf(Frame::terminalCount(2)), QList<int>{1488});
        QVERIFY(b.port.dtr);
        QVERIFY(!b.sequence.mesgul());

        // Losing DSR stops the timer. Its return restarts the announcement, which again sends only
        // the count frame at 1488.
        b.sequence.ComPortDSRChange(false);
        QVERIFY(!b.sequence.timerOn());
        b.sequence.ComPortDSRChange(true);
        QVERIFY(b.sequence.timerOn());
        b.frames.clear();
        b.runUntil(2000);
        QCOMPARE(b.stepsOf(Frame::terminalCount(2)), QList<int>{1488});
        QCOMPARE(b.frames.size(), 1);
    }

    void dsrDuringAnAddressingRunChangesNothing()
    {
        Bench b;
        b.sequence.startAddressing();
        b.runUntil(20);
        // During an addressing run a DSR return neither moves the counter nor changes the mode.
        b.sequence.ComPortDSRChange(true);
        QCOMPARE(b.sequence.sayac(), 20);
        QVERIFY(!b.sequence.gecismodu());
    }

    void ticksStandStillWithoutDatabase()
    {
        Bench b;
        // With no database, ticks leave the counter at 1485 and write nothing.
        b.connected = false;
        b.sequence.startAnnouncement();
        b.sequence.tick();
        b.sequence.tick();
        QCOMPARE(b.sequence.sayac(), 1485);
        QVERIFY(b.port.written.isEmpty());
    }

    void guardedReopenFailureEndsTheApplication_data()
    {
        QTest::addColumn<bool>("denyAccess");
        QTest::addColumn<QString>("warning");
        // A reopen failure during the announcement warns with a fixed text. When access is denied,
        // the warning carries the line's own message instead.
        QTest::newRow("port busy or wrong") << false
                                            << "UYARI:Comport ile bağlantı kurulamadı.|Comportu kullanan başka bir "
                                               "program açık olabilir yada nimbora.ini dosyasında yanlış comport "
                                               "seçilmiş olabilir.";
        QTest::newRow("no permission: the line's own message")
            << true << "UYARI:Comport ile bağlantı kurulamadı.|Permission denied";
    }
    void guardedReopenFailureEndsTheApplication()
    {
        QFETCH(bool, denyAccess);
        QFETCH(QString, warning);
        Bench b;
        b.port.failOpen = true;
        b.port.denyAccess = denyAccess;
        b.sequence.startAnnouncement();
        b.runUntil(2000);
        QVERIFY(b.ended);
        QCOMPARE(b.messages.warnings, QStringList{warning});
        QVERIFY(!b.sequence.timerOn());
    }

    void unguardedReopenFailureIsReportedAndTheRunGoesOn()
    {
        Bench b({{0x11, 1}});
        b.sequence.startAddressing();
        b.runUntil(10);
        b.sequence.finishReports();
        // Each failed reopen (1005 and 1007 for one terminal) goes to the errors callback rather
        // than a message or an exit, and the run still ends at 1009.
        b.port.failOpen = true;
        b.runUntil(2000);
        QVERIFY(!b.ended);
        QCOMPARE(b.errors.size(), 2);
        QVERIFY(b.messages.errors.isEmpty());
        QCOMPARE(b.sequence.sayac(), 1009);
    }

    void numbersBeyondOneByteAreNotGiven()
    {
        Bench b;
        b.sequence.startAddressing();
        // takeReport numbers reports 1 to maxTerminals, then returns 0. finishReports then gives a
        // second warning that mentions 255.
        for (int i = 1; i <= LineSequence::maxTerminals; ++i)
            QCOMPARE(b.sequence.takeReport(), i);
        QCOMPARE(b.sequence.takeReport(), 0);
        b.sequence.finishReports();
        QCOMPARE(b.messages.warnings.size(), 2);
        QVERIFY(b.messages.warnings.at(1).contains("255"));
    }
};

QTEST_GUILESS_MAIN(TestLineSequence)
#include "tst_linesequence.moc"
