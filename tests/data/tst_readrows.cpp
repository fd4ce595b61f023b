/*
 * Checks that ReadRows::fromJson reads card numbers as unsigned 32-bit values whichever way they
 * were written, signed or unsigned, and that toJson followed by fromJson keeps them. For each data
 * row one JSON record is built with the same card number in both movement and pair, parsed and
 * compared, then written back out and parsed again.
 */
#include "data/readrows.h"

#include <QTest>

class TestReadRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A journal written while cards from 2147483648 on were read as signed
    // numbers still gives their own cards back.
    void cardNumbersOfEitherJournalForm_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<uint>("card");
        QTest::newRow("0") << "0" << 0u;
        QTest::newRow("2^31-1") << "2147483647" << 2147483647u;
        // A signed text maps back by adding 2^32: -2147483648 + 4294967296 = 2147483648.
        QTest::newRow("2^31 written signed") << "-2147483648" << 2147483648u;
        // -1294967296 + 4294967296 = 3000000000.
        QTest::newRow("3000000000 written signed") << "-1294967296" << 3000000000u;
        QTest::newRow("3000000000") << "3000000000" << 3000000000u;
        // -1 + 4294967296 = 4294967295, the largest card.
        QTest::newRow("2^32-1 written signed") << "-1" << 4294967295u;
        QTest::newRow("2^32-1") << "4294967295" << 4294967295u;
    }
    void cardNumbersOfEitherJournalForm()
    {
        QFETCH(QString, written);
        QFETCH(uint, card);
        // %1 appears twice and arg fills both places with the same text.
        const QString json =
            QStringLiteral(R"({"personId":4,"closed":[],"movement":{"terminal":1,"status":1,"cardNumber":%1,)"
                           R"("name":"Deniz Ay","date":"2026-12-14","time":"09:00:00","doorId":7,"messageCode":7},)"
                           R"("pair":{"personId":4,"cardNumber":%1,"doorId":7,"date":"2026-12-14",)"
                           R"("entry":"09:00:00","exit":null,"messageCode":7,"girisIzin":1}})")
                .arg(written);
        const std::optional<ReadRows> rows = ReadRows::fromJson(json.toUtf8());
        QVERIFY(rows);
        QCOMPARE(rows->movement.cardNumber, card);
        QVERIFY(rows->pair);
        QCOMPARE(rows->pair->cardNumber, card);

        // Whatever form came in, the round trip must give the same unsigned card in both movement
        // and pair.
        const std::optional<ReadRows> again = ReadRows::fromJson(rows->toJson());
        QVERIFY(again);
        QCOMPARE(again->movement.cardNumber, card);
        QCOMPARE(again->pair->cardNumber, card);
    }
};

QTEST_GUILESS_MAIN(TestReadRows)
#include "tst_readrows.moc"
