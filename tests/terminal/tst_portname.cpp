/*
 * Checks serialPortName, which turns a comport setting into a device name. A number from 1 up,
 * with blanks trimmed, becomes /dev/ttyS with one less, and a path passes through unchanged.
 * Anything else, including zero, negatives, a leading zero and the empty text, becomes COM
 * followed by the text as given.
 */
#include "terminal/portname.h"

#include <QTest>

class TestPortName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serialPortName_data()
    {
        QTest::addColumn<QString>("comport");
        QTest::addColumn<QString>("name");
        QTest::newRow("COM1") << "1"
                              << "/dev/ttyS0";
        QTest::newRow("COM4") << "4"
                              << "/dev/ttyS3";
        // Blanks are trimmed before the number is read: " 2 " gives /dev/ttyS1.
        QTest::newRow("blanks around") << " 2 "
                                       << "/dev/ttyS1";
        QTest::newRow("USB adapter") << "/dev/ttyUSB0"
                                     << "/dev/ttyUSB0";
        QTest::newRow("link to a pseudo-terminal") << "/work/.run/ttyNimbora"
                                                   << "/work/.run/ttyNimbora";
        QTest::newRow("letters") << "abc"
                                 << "COMabc";
        // Zero, like "-1" and "01", does not take the /dev/ttyS form.
        QTest::newRow("zero") << "0"
                              << "COM0";
        QTest::newRow("negative") << "-1"
                                  << "COM-1";
        QTest::newRow("leading zero") << "01"
                                      << "COM01";
        QTest::newRow("empty") << ""
                               << "COM";
    }
    void serialPortName()
    {
        QFETCH(QString, comport);
        QFETCH(QString, name);
        // The global qualifier picks the free function over this slot of the same name.
        QCOMPARE(::serialPortName(comport), name);
    }
};

QTEST_GUILESS_MAIN(TestPortName)
#include "tst_portname.moc"
