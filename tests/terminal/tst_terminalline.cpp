#include "linefixture.h"
#include "terminal/frames.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QByteArray endOfReports(8, '\0');
} // namespace

class TestTerminalLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoFramesInOneChunkMakeOneDecision()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.feed(cardFrame(1, 123456) + cardFrame(1, 99));
        QCOMPARE(f.port.written, QList<QByteArray>{Frame::reply(1, 1)});
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 1);
        QCOMPARE(f.scalar("select kartno from hareketler").toString(), QStringLiteral("0000123456"));
    }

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
        f.db.exec("truncate cihazlar");
        QVERIFY(f.datalar->cihaztable()->open());
        f.terminals->sequence().startAddressing();
        for (int step = 1; step <= 4; ++step)
            f.terminals->sequence().tick();
        QVERIFY(!f.terminals->sequence().gecismodu());
        QSignalSpy ended(&f.terminals->sequence(), &LineSequence::reportPhaseEnded);
        f.port.written.clear();

        f.port.feed(cardFrame(1, 123456));
        f.port.feed(addressReport(0x11));
        f.port.feed(addressReport(0x2A));
        QCOMPARE(ended.count(), 0);
        f.port.feed(endOfReports);

        QCOMPARE(ended.count(), 1);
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

    void addressReportInCardModeIsACardRead()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.feed(addressReport(0x2A));
        QCOMPARE(f.port.written, QList<QByteArray>{Frame::reply(0x2A, 5)});
        QCOMPARE(f.scalar("select cihaz from hareketler").toInt(), 0x2A);
    }

    void bytesWaitWhileTheDatabaseIsDown()
    {
        TestDatabase db;
        QTemporaryDir dir;
        IniFile ini(db.writeIni(dir));
        ini.write("login", "password", "wrong");
        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        FakeSerialLine port;
        LineSequence sequence(port, messages, {[&] { return datalar.isConnected(); }, {}, {}});
        sequence.startAnnouncement();
        TerminalLine line(port, sequence, datalar, messages);
        int decisions = 0;
        line.setCardHandler([&](const QByteArray &) { ++decisions; });
        port.feed(cardFrame(1, 5));
        QCOMPARE(decisions, 0);
        QCOMPARE(port.waiting, cardFrame(1, 5));
    }

    void replyThatCannotBeWrittenIsReported()
    {
        LineFixture f;
        f.clock.moment = QDateTime(LineFixture::day, QTime(9, 0));
        f.port.close();
        f.port.feed(cardFrame(1, 123456));
        QCOMPARE(f.messages.errors.size(), 1);
        QCOMPARE(f.scalar("select count(*) from personel_giriscikis").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminalLine)
#include "tst_terminalline.moc"
