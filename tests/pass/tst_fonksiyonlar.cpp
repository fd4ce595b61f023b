/*
 * Tests numericCardKey row by row: each data row pairs a card text with the key expected from it,
 * and numericCardKey() compares the function's result against that key.
 */
#include "pass/fonksiyonlar.h"

#include <QTest>

class TestFonksiyonlar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numericCardKey_data()
    {
        QTest::addColumn<QString>("kartno");
        QTest::addColumn<QString>("key");
        QTest::newRow("card text") << "0000123456"
                                   << "123456";
        QTest::newRow("typed without zeros") << "123456"
                                             << "123456";
        QTest::newRow("trailing blank") << "123456 "
                                        << "123456";
        // A leading minus is kept and the zeros after it are dropped, so "-000000005" gives "-5";
        // "-0" collapses to plain "0".
        QTest::newRow("negative card text") << "-000000005"
                                            << "-5";
        QTest::newRow("zero") << "0000000000"
                              << "0";
        QTest::newRow("minus zero") << "-0"
                                    << "0";
        // Reading stops at the first character that is not a digit: "12A456" keeps only "12", and
        // "00000000-5" stops at the minus, giving "0".
        QTest::newRow("digits before letters") << "12A456"
                                               << "12";
        QTest::newRow("sign after zeros") << "00000000-5"
                                          << "0";
        // Text with no digits gives "0", not an empty key.
        QTest::newRow("no digits") << "abc"
                                   << "0";
        QTest::newRow("plus sign") << "+42"
                                   << "42";
        // A fraction of zero still gives the whole number, while a real fraction such as 42.5
        // gives an empty key.
        QTest::newRow("whole fraction") << "42.00"
                                        << "42";
        QTest::newRow("fraction") << "42.5"
                                  << "";
    }
    void numericCardKey()
    {
        QFETCH(QString, kartno);
        QFETCH(QString, key);
        QCOMPARE(::numericCardKey(kartno), key);
    }
};

QTEST_GUILESS_MAIN(TestFonksiyonlar)
#include "tst_fonksiyonlar.moc"
