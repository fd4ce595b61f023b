/*
 * Table-driven tests of the terminal frame helpers. They cover hex text to bytes and back, the
 * frames the system sends, the reply for each status, telling card reads, address reports and end
 * of reports apart in a received chunk, and reading a card number. Each _data slot supplies rows
 * that the slot of the same name fetches and compares. Rows named after odd inputs pin down the
 * present results, so any change to them shows up as a failure.
 */
#include "data/readrows.h"
#include "terminal/frames.h"
#include "testframes.h"

#include <QTest>

class TestFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inttohex_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("10") << 10 << "0A";
        QTest::newRow("171") << 171 << "AB";
        QTest::newRow("255") << 255 << "FF";
        // Only 0 to 255 come out as two digits; 256 gives "0".
        QTest::newRow("256 no longer lines up") << 256 << "0";
    }
    void inttohex()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(::inttohex(value), text);
    }

    void hextotext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("frame");
        // Eight space-separated pairs become eight bytes.
        QTest::newRow("plain") << "01 32 AA 01 FF FF FF 09" << bytes({0x01, 0x32, 0xAA, 0x01, 0xFF, 0xFF, 0xFF, 0x09});
        QTest::newRow("leading blank") << " 01 07 FF 01 FF FF FF 09"
                                       << bytes({0x01, 0x07, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x09});
        QTest::newRow("trailing control") << "2A 19 84 05 19 19 19 09\r\n"
                                          << bytes({0x2A, 0x19, 0x84, 0x05, 0x19, 0x19, 0x19, 0x09});
        // The character between pairs is never inspected: "01-00x03:01" still reads as 01 00 03
        // 01.
        QTest::newRow("separator never read")
            << "01-00x03:01 01 FF FF 09" << bytes({0x01, 0x00, 0x03, 0x01, 0x01, 0xFF, 0xFF, 0x09});
        // "g" is not a hex digit, so "2g" yields 0x2F: its low nibble stays the F left over from
        // "1F".
        QTest::newRow("bad digit keeps previous nibble")
            << "1F 2g 33 44 55 66 77 88" << bytes({0x1F, 0x2F, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
        // Two pairs still give eight bytes; the six missing ones repeat the last byte read, 0x34.
        QTest::newRow("short text repeats last nibbles")
            << "12 34" << bytes({0x12, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34});
    }
    void hextotext()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, frame);
        QCOMPARE(::hextotext(text), frame);
    }

    void framesSentByTheSystem()
    {
        // Assigning number 5 to address 0x2A puts the address first and the number at the fourth
        // byte.
        QCOMPARE(::hextotext(Frame::numberAssignment(0x2A, 5)),
                 bytes({0x2A, 0x19, 0x84, 0x05, 0x19, 0x19, 0x19, 0x09}));
        QCOMPARE(::hextotext(Frame::terminalCount(3)), bytes({0x01, 0x00, 0x03, 0x01, 0x01, 0xFF, 0xFF, 0x09}));
        QCOMPARE(::hextotext(Frame::addressRequest()), bytes({0x01, 0x07, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x09}));
    }

    void reply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::newRow("entry allowed") << 1 << 0x01;
        QTest::newRow("entry refused") << 2 << 0x02;
        QTest::newRow("exit accepted") << 3 << 0x01;
        QTest::newRow("unknown card at exit") << 4 << 0x04;
        QTest::newRow("terminal of no door") << 5 << 0x05;
    }
    void reply()
    {
        QFETCH(int, status);
        QFETCH(int, code);
        // Only the second byte depends on the status. Status 3 (exit accepted) answers 0x01, like
        // entry allowed, and the other statuses send their own value.
        QCOMPARE(Frame::reply(0x05, status), bytes({0x05, code, 0x02, 0x01, 0x01, 0xFF, 0xFF, 0x09}));
    }

    void layouts_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("end");
        // A card read is eight bytes ending AB AB. The address report 2A 07 02 01 01 77 AB AB fits
        // that layout too, so code telling them apart must test for a report first.
        QTest::newRow("card") << bytes({0x03, 0x00, 0x00, 0x01, 0xE2, 0x40, 0xAB, 0xAB}) << true << false << false;
        QTest::newRow("address report is also a card layout")
            << bytes({0x2A, 0x07, 0x02, 0x01, 0x01, 0x77, 0xAB, 0xAB}) << true << true << false;
        // A chunk starting with three zero bytes ends the reports, whatever follows and even with
        // nothing after them.
        QTest::newRow("end of reports") << bytes({0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x00, 0x00}) << false << false
                                        << true;
        QTest::newRow("end of reports, three bytes") << bytes({0x00, 0x00, 0x00}) << false << false << true;
        // A card split across two chunks is recognised in neither part.
        QTest::newRow("first part of a split card") << bytes({0x03, 0x00, 0x00, 0x01, 0xE2}) << false << false << false;
        QTest::newRow("second part of a split card") << bytes({0x40, 0xAB, 0xAB}) << false << false << false;
        // Only the first eight bytes decide; the second card read is ignored.
        QTest::newRow("two frames: the first counts")
            << bytes({0x03, 0x00, 0x00, 0x01, 0xE2, 0x40, 0xAB, 0xAB, 0x04, 0, 0, 0, 1, 0x41, 0xAB, 0xAB}) << true
            << false << false;
        QTest::newRow("empty") << QByteArray() << false << false << false;
    }
    void layouts()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(bool, card);
        QFETCH(bool, report);
        QFETCH(bool, end);
        QCOMPARE(Frame::isCardRead(chunk), card);
        QCOMPARE(Frame::isAddressReport(chunk), report);
        QCOMPARE(Frame::isEndOfReports(chunk), end);
    }

    void cardNumberAndText_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<uint>("number");
        QTest::addColumn<QString>("text");
        // The number is bytes 2 to 5, big-endian: 00 01 E2 40 is 0x1E240, which is 123456, and
        // kartMetni pads it to ten digits.
        QTest::newRow("0") << bytes({0x01, 0, 0x00, 0x00, 0x00, 0x00, 0xAB, 0xAB}) << 0u << "0000000000";
        QTest::newRow("123456") << bytes({0x01, 0, 0x00, 0x01, 0xE2, 0x40, 0xAB, 0xAB}) << 123456u << "0000123456";
        QTest::newRow("2^31-1") << bytes({0x01, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0xAB, 0xAB}) << 2147483647u << "2147483647";
        // Rows from 2^31 up check that the number is read unsigned, so 0x80000000 gives 2147483648
        // and not a negative value.
        QTest::newRow("2^31") << bytes({0x01, 0, 0x80, 0x00, 0x00, 0x00, 0xAB, 0xAB}) << 2147483648u << "2147483648";
        QTest::newRow("3000000000") << bytes({0x01, 0, 0xB2, 0xD0, 0x5E, 0x00, 0xAB, 0xAB}) << 3000000000u
                                    << "3000000000";
        QTest::newRow("2^32-1") << bytes({0x01, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xAB, 0xAB}) << 4294967295u << "4294967295";
    }
    void cardNumberAndText()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(uint, number);
        QFETCH(QString, text);
        QCOMPARE(Frame::cardNumber(chunk), number);
        QCOMPARE(kartMetni(Frame::cardNumber(chunk)), text);
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
