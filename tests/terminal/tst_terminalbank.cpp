/*
 * Tests TerminalBank and FrameAssembler, the parts of the simulator that play the terminals. The
 * bank is built from a list of addresses and numbers the terminals from 1 in list order. receive
 * takes bytes from the system and a time, and returns frames to send, log lines and replies, and
 * learns new numbers from number-assignment frames. cardRead builds the frame and meaning of a
 * card held at a numbered terminal. FrameAssembler cuts eight-byte frames from pieces that arrive
 * over time and drops a partial frame left waiting too long.
 */
#include "terminal/frames.h"
#include "terminal/simulator/frameassembler.h"
#include "terminal/simulator/terminalbank.h"
#include "testframes.h"

#include <QTest>

namespace {

// The addressing start frame as bytes on the line, which is what receive takes.
QByteArray startFrame()
{
    return hextotext(Frame::addressingStart());
}

QByteArray requestFrame()
{
    return hextotext(Frame::addressRequest());
}

// Keeps only the frame bytes of each outgoing entry, so whole responses compare against byte
// lists.
QList<QByteArray> framesOf(const TerminalBank::Response &response)
{
    QList<QByteArray> frames;
    for (const TerminalBank::Outgoing &outgoing : response.send)
        frames << outgoing.frame;
    return frames;
}

} // namespace

class TestTerminalBank : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressRequest_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QList<QByteArray>>("sent");
        // The bank is built with 0x2A before 0x11, yet after start and request it reports 0x11
        // first. Reports come in ascending address order and are followed by eight zero bytes.
        QTest::newRow("after the start, in address order")
            << startFrame() + requestFrame()
            << QList<QByteArray>{bytes({0x11, 0x07, 0x02, 0x01, 0x01, 0x00, 0xAB, 0xAB}),
                                 bytes({0x2A, 0x07, 0x02, 0x01, 0x01, 0x00, 0xAB, 0xAB}), QByteArray(8, '\0')};
        // A request counts only right after a start: alone it gets no answer.
        QTest::newRow("without the start") << requestFrame() << QList<QByteArray>{};
        // Any frame between the start and the request breaks the pair, so nothing is sent.
        QTest::newRow("something between start and request")
            << startFrame() + hextotext(Frame::terminalCount(2)) + requestFrame() << QList<QByteArray>{};
    }
    void addressRequest()
    {
        QFETCH(QByteArray, received);
        QFETCH(QList<QByteArray>, sent);
        TerminalBank bank({0x2A, 0x11});
        const TerminalBank::Response response = bank.receive(received, 0);
        QCOMPARE(framesOf(response), sent);
        // Every frame but the last must be an address report, and the last must mark the end of
        // reports.
        for (const QByteArray &report : sent.mid(0, sent.size() - 1))
            QVERIFY(Frame::isAddressReport(report));
        if (!sent.isEmpty())
            QVERIFY(Frame::isEndOfReports(sent.last()));
    }

    // Assigning number 5 to 0x2A is logged with its bytes and meaning. 0x11 keeps its number 1
    // from the list, and a card at terminal 5 is then placed at 0x2A.
    void numberAssignmentNamesTheTerminal()
    {
        TerminalBank bank({0x11, 0x2A});
        const TerminalBank::Response response = bank.receive(hextotext(Frame::numberAssignment(0x2A, 5)), 0);
        QCOMPARE(response.log, QStringList{"<- 2A 19 84 05 19 19 19 09 number assignment: address 0x2A -> terminal 5"});
        // The number is optional because an address can be left without one, as the row with all
        // 256 addresses shows.
        QCOMPARE(bank.terminals().at(0).number, std::optional<quint8>(1));
        QCOMPARE(bank.terminals().at(1).number, std::optional<quint8>(5));
        QVERIFY(bank.cardRead(5, 1).meaning.endsWith("(address 0x2A)"));
    }

    void terminalOfACard_data()
    {
        QTest::addColumn<QList<quint8>>("addresses");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("where");
        const QString nobody = "(no terminal here has this number)";
        const QByteArray swapped =
            hextotext(Frame::numberAssignment(0x2A, 1)) + hextotext(Frame::numberAssignment(0x11, 2));
        // Numbers follow list position, so 0x2A, listed second, is terminal 2.
        QTest::newRow("numbered in the given order")
            << QList<quint8>{0x11, 0x2A} << QByteArray() << 2 << "(address 0x2A)";
        QTest::newRow("given order, not address order")
            << QList<quint8>{0x2A, 0x11} << QByteArray() << 1 << "(address 0x2A)";
        // Two addresses give numbers 1 and 2 only, so terminal 3 is nobody.
        QTest::newRow("beyond the given terminals") << QList<quint8>{0x11, 0x2A} << QByteArray() << 3 << nobody;
        QList<quint8> everyAddress;
        for (int address = 0; address <= 255; ++address)
            everyAddress << quint8(address);
        // Numbers from 1 run out at 255, and the 256th address does not wrap round to 0, so
        // terminal 0 is nobody.
        QTest::newRow("no number past 255") << everyAddress << QByteArray() << 0 << nobody;
        // After 0x2A becomes 1 and 0x11 becomes 2, terminal 2 is 0x11.
        QTest::newRow("renumbered by the system") << QList<quint8>{0x11, 0x2A} << swapped << 2 << "(address 0x11)";
        // 0x11 still has 1 from the list while 0x2A learns 1, and a card at 1 goes to 0x2A: the
        // assigned number wins.
        QTest::newRow("learned number beats the given one")
            << QList<quint8>{0x11, 0x2A} << hextotext(Frame::numberAssignment(0x2A, 1)) << 1 << "(address 0x2A)";
    }
    void terminalOfACard()
    {
        QFETCH(QList<quint8>, addresses);
        QFETCH(QByteArray, received);
        QFETCH(int, terminal);
        QFETCH(QString, where);
        TerminalBank bank(addresses);
        bank.receive(received, 0);
        const TerminalBank::Outgoing card = bank.cardRead(quint8(terminal), 100001);
        QCOMPARE(card.meaning, QStringLiteral("card 100001 at terminal %1 %2").arg(terminal).arg(where));
        // The card frame's first byte is the terminal number as given, even when no terminal has
        // it.
        QCOMPARE(quint8(card.frame.at(0)), quint8(terminal));
    }

    void cardRead_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<uint>("cardNumber");
        QTest::addColumn<QByteArray>("frame");
        // The frame is the terminal byte, a zero byte, the card number in four bytes with the high
        // byte first, then 0xAB twice. 123456 is 0x0001E240, giving 00 01 E2 40.
        QTest::newRow("card 5 123456") << 5 << 123456u << bytes({0x05, 0x00, 0x00, 0x01, 0xE2, 0x40, 0xAB, 0xAB});
        QTest::newRow("largest card at 9")
            << 9 << 4294967295u << bytes({0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xAB, 0xAB});
        // 2147483648 is 0x80000000, which shows the top bit survives into the first card byte.
        QTest::newRow("card 2^31 at 255")
            << 255 << 2147483648u << bytes({0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0xAB, 0xAB});
    }
    void cardRead()
    {
        QFETCH(int, terminal);
        QFETCH(uint, cardNumber);
        QFETCH(QByteArray, frame);
        // A bank without terminals is enough, since the frame depends only on the terminal number
        // and card number.
        const QByteArray sent = TerminalBank({}).cardRead(quint8(terminal), cardNumber).frame;
        QCOMPARE(sent, frame);
        QVERIFY(Frame::isCardRead(sent));
        QCOMPARE(Frame::cardNumber(sent), cardNumber);
    }

    void framesOfTheSystem_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<bool>("isReply");
        QTest::newRow("terminal count") << hextotext(Frame::terminalCount(3)) << "terminal count 3" << false;
        // Though its bytes look like a reply, this frame must be logged as a terminal count and
        // kept out of the replies.
        QTest::newRow("count 2 looks like a reply")
            << hextotext(Frame::terminalCount(2)) << "terminal count 2" << false;
        QTest::newRow("allowed") << Frame::reply(5, 3) << "reply to terminal 5: allowed" << true;
        QTest::newRow("entry refused") << Frame::reply(5, 2) << "reply to terminal 5: entry refused" << true;
        QTest::newRow("unknown card") << Frame::reply(6, 4) << "reply to terminal 6: exit refused: card not on file"
                                      << true;
        QTest::newRow("no door") << Frame::reply(7, 5) << "reply to terminal 7: terminal of no door" << true;
        QTest::newRow("unknown frame") << bytes({1, 2, 3, 4, 5, 6, 7, 8}) << "unknown frame" << false;
    }
    void framesOfTheSystem()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, meaning);
        QFETCH(bool, isReply);
        TerminalBank bank({0x11});
        const TerminalBank::Response response = bank.receive(frame, 0);
        // Each received frame gets one log line: "<- ", its bytes in hex, a blank and its meaning.
        QCOMPARE(response.log, QStringList{"<- " + hexText(frame) + " " + meaning});
        // Reply frames are handed back as received, and no other frame appears among the replies.
        QCOMPARE(response.replies, isReply ? QList<QByteArray>{frame} : QList<QByteArray>{});
        // None of these frames makes the bank send anything.
        QVERIFY(response.send.isEmpty());
    }

    // Each row gives the pieces, the fixed time between them, the frames expected out and the
    // bytes expected to be dropped.
    void assembly_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QByteArray>("dropped");
        const QByteArray frame = bytes({1, 2, 3, 4, 5, 6, 7, 8});
        // A frame split three bytes and five, 50 ms apart, is joined whole.
        QTest::newRow("frame in pieces") << QList<QByteArray>{frame.left(3), frame.mid(3)} << qint64(50)
                                         << QList<QByteArray>{frame} << QByteArray();
        // Two whole frames are cut from one piece, and the two bytes after them wait without being
        // dropped.
        QTest::newRow("two frames and a start") << QList<QByteArray>{frame + frame + frame.left(2)} << qint64(0)
                                                << QList<QByteArray>{frame, frame} << QByteArray();
        // A three-byte start left 150 ms is dropped. The eight bytes that then arrive are taken as
        // a frame of their own.
        QTest::newRow("stale start dropped")
            << QList<QByteArray>{frame.left(3), frame} << qint64(150) << QList<QByteArray>{frame} << frame.left(3);
        // The four bytes left at 1060 complete at 1120. Their age counts from the piece that left
        // them (60 ms) rather than from the first piece (120 ms), so they are kept.
        QTest::newRow("clock runs from the leftover")
            << QList<QByteArray>{frame.left(6), frame.mid(6) + frame.left(4), frame.mid(4)} << qint64(60)
            << QList<QByteArray>{frame, frame} << QByteArray();
    }
    void assembly()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(qint64, gapMs);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QByteArray, dropped);
        FrameAssembler assembler;
        QList<QByteArray> cut;
        QByteArray lost;
        // Time starts at 1000 ms and moves on by the gap after each piece.
        qint64 now = 1000;
        for (const QByteArray &piece : pieces) {
            const FrameAssembler::Result result = assembler.add(piece, now);
            cut += result.frames;
            lost += result.dropped;
            now += gapMs;
        }
        QCOMPARE(cut, frames);
        QCOMPARE(lost, dropped);
    }
};

QTEST_GUILESS_MAIN(TestTerminalBank)
#include "tst_terminalbank.moc"
