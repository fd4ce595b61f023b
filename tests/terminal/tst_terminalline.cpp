/*
 * Qt tests that drive the terminal line through a LineFixture, which holds a fake port, a settable
 * clock, a database, an error log and a message sink. Each test builds its own fixture, pushes
 * bytes in with f.port.feed or stream, and checks four things: the replies in f.port.written, the
 * rows in hareketler or cihazlar, the dropped and error counts, and the signals of the terminals'
 * sequence. The cases cover chunk framing, noise, address reports against card mode, losing and
 * regaining the device, and a reply that cannot be written.
 */
#include "linefixture.h"
#include "terminal/frames.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Eight zero bytes close the address report phase, so reportPhaseEnded fires only after this is
// fed.
const QByteArray endOfReports(8, '\0');
} // namespace

class TestTerminalLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both frames come in one chunk, yet only the first gets a reply and a row. Its card number is
    // stored padded to ten digits, and the second frame is counted as dropped, not as an error.
    void twoFramesInOneChunkMakeOneDecision()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.feed(cardFrame(1, 123456) + cardFrame(1, 99));
        QCOMPARE(f.port.written, QList<QByteArray>{Frame::reply(1, 1)});
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 1);
        QCOMPARE(f.scalar("select kartno from hareketler").toString(), QStringLiteral("0000123456"));
        QCOMPARE(f.errors.droppedFrames(), 1);
        QCOMPARE(f.errors.count(), 0);
    }

    // Noise that never pauses costs the cards read during it, never the
    // first one after it, and is told once.
    void noiseWithoutAPauseIsDroppedAndTheNextCardAnswered()
    {
        LineFixture f;
        // 1500 chunks of 8 bytes make 12000 bytes with no silence between them; the waiting buffer
        // stops growing at waitingLimit.
        for (int i = 0; i < 1500; ++i)
            f.port.stream(QByteArray(8, char(0x55)));
        QCOMPARE(f.port.waiting.size(), SerialLine::waitingLimit);
        // Every byte beyond the limit counts as dropped, here 12000 minus waitingLimit, and the
        // whole burst raises a single error message.
        QCOMPARE(f.errors.droppedBytes(), 1500 * 8 - SerialLine::waitingLimit);
        QCOMPARE(f.errors.count(), 1);
        QVERIFY2(f.errors.latest().contains(QStringLiteral("susmadan")), qPrintable(f.errors.latest()));

        // Once the line is silent, the buffered noise is counted as frames that were dropped and
        // gets no reply.
        f.port.fallSilent();
        QCOMPARE(f.errors.droppedFrames(), SerialLine::waitingLimit / frameSize - 1);
        QVERIFY(f.port.written.isEmpty());
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
        // The count is still one, so neither the silence nor the card that follows adds a message.
        QCOMPARE(f.errors.count(), 1);
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 1);
    }

    // A frame fed as five bytes plus the remaining bytes gives neither a reply nor a row; each
    // chunk is framed on its own.
    void splitFrameIsNotRecognised()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        const QByteArray frame = cardFrame(1, 123456);
        f.port.feed(frame.left(5));
        f.port.feed(frame.mid(5));
        QVERIFY(f.port.written.isEmpty());
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 0);
    }

    void addressReportsBecomeTerminalsOutsideCardMode()
    {
        LineFixture f;
        // The model is reopened after the truncate so that its row count shows only the devices
        // found here.
        f.db.exec("truncate cihazlar");
        QVERIFY(f.datalar->cihaztable()->open());
        // Starting addressing and ticking four times leaves gecismodu false, which is the report
        // phase.
        f.terminals->sequence().startAddressing();
        for (int step = 1; step <= 4; ++step)
            f.terminals->sequence().tick();
        QVERIFY(!f.terminals->sequence().gecismodu());
        QSignalSpy ended(&f.terminals->sequence(), &LineSequence::reportPhaseEnded);
        f.port.written.clear();

        // A card frame fed during the report phase must give no reply and no hareketler row, as
        // checked at the end.
        f.port.feed(cardFrame(1, 123456));
        f.port.feed(addressReport(0x11));
        f.port.feed(addressReport(0x2A));
        QCOMPARE(ended.count(), 0);
        f.port.feed(endOfReports);

        QCOMPARE(ended.count(), 1);
        // Reports 0x11 and 0x2A become devices 1 and 2, stored with addresses 17 and 42 and named
        // Cihaz1 and Cihaz2.
        QCOMPARE(f.messages.warnings, QStringList{"UYARI|Otomatik Adresleme sonucunda 2 adet cihaz bulunmuştur. "});
        QCOMPARE(f.terminals->sequence().sayac(), 1003);
        QVERIFY(f.terminals->sequence().gecismodu());
        QCOMPARE(
            f.scalar("select group_concat(concat(cihazno, ':', cihazadres, ':', cihazadi) order by id) from cihazlar")
                .toString(),
            QStringLiteral("1:17:Cihaz1,2:42:Cihaz2"));
        QCOMPARE(f.datalar->cihaztable()->rowCount(), 2);
        QVERIFY(f.port.written.isEmpty());
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 0);
    }

    // Outside addressing, the same report bytes are taken as a card read from device 0x2A and
    // answered with code 5.
    void addressReportInCardModeIsACardRead()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.feed(addressReport(0x2A));
        QCOMPARE(f.port.written, QList<QByteArray>{Frame::reply(0x2A, 5)});
        QCOMPARE(f.scalar("select cihaz from hareketler").toInt(), 0x2A);
    }

    void lostDeviceIsReopenedAndTheCountAnnouncedAgain()
    {
        LineFixture f;
        RunningErrors &errors = f.terminals->errors();
        // The terminal count announcement is compared in its hextotext form, which is how it goes
        // out on the wire.
        const QByteArray count = hextotext(Frame::terminalCount(3));
        QTRY_VERIFY(f.port.written.contains(count));

        f.port.written.clear();
        f.port.unplug();
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.latest().contains("No such device"));
        // For 1.5 seconds the port stays closed and nothing is written.
        QTest::qWait(1500);
        QVERIFY(!f.port.isOpen());
        QVERIFY(f.port.written.isEmpty());

        // After reopening, the announcement is sent again. The error count stays at one, but the
        // latest message becomes the reopen notice.
        f.port.plugIn();
        QTRY_VERIFY(f.port.written.contains(count));
        QVERIFY(f.port.isOpen());
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.latest().startsWith("Terminal hattı yeniden açıldı"));
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
    }

    // If the device fails again mid-announcement, the line goes back to waiting quietly: no
    // warning, no count written, and the next plug-in completes the announcement.
    void deviceGoneAgainWhileAnnouncingIsWaitedFor()
    {
        LineFixture f;
        const QByteArray count = hextotext(Frame::terminalCount(3));
        QTRY_VERIFY(f.port.written.contains(count));

        f.port.unplug();
        f.port.written.clear();
        f.port.plugIn();
        QTRY_VERIFY(f.port.isOpen());
        // Out again before the announcement's reopen step.
        f.port.failOpen = true;
        QTRY_VERIFY(!f.port.isOpen());
        QVERIFY(f.messages.warnings.isEmpty());
        QVERIFY(!f.port.written.contains(count));

        f.port.plugIn();
        QTRY_VERIFY(f.port.written.contains(count));
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
    }

    // With the port closed, the failed reply goes to the terminals' error log, not to user
    // messages, and the personel_giriscikis row is still recorded.
    void replyThatCannotBeWrittenIsReported()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.close();
        f.port.feed(cardFrame(1, 123456));
        QCOMPARE(f.terminals->errors().count(), 1);
        QVERIFY(f.messages.errors.isEmpty());
        QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminalLine)
#include "tst_terminalline.moc"
