/*
 * Table-driven checks of how a posting date is found: aktarilacakgunOf reads a day-of-month text,
 * and postingDate puts that day in the start's own month when it is not before the start, else in
 * the next month, capped at that month's last day. The rows expect blanks to be trimmed and any
 * text that is not a number from 1 to 31 to read as 30. bordroalaniOf is checked on its own.
 */
#include "pdks/postingdate.h"

#include <QTest>

class TestPostingDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayOfThisOrNextMonthCappedAtItsEnd_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("short february") << QDate(2007, 2, 10) << "30" << QDate(2007, 2, 28);
        QTest::newRow("next month shorter") << QDate(2007, 3, 31) << "30" << QDate(2007, 4, 30);
        QTest::newRow("leap february") << QDate(2008, 1, 31) << "30" << QDate(2008, 2, 29);
        // Day 10 falls before 15 January, so the next month is taken: 10 February.
        QTest::newRow("before start: next month") << QDate(2007, 1, 15) << "10" << QDate(2007, 2, 10);
        QTest::newRow("after start: this month") << QDate(2007, 1, 5) << "10" << QDate(2007, 1, 10);
        // A day equal to the start counts as not before it, so the start's month stays.
        QTest::newRow("on the start day") << QDate(2007, 1, 10) << "10" << QDate(2007, 1, 10);
        QTest::newRow("above 31 counts as 30") << QDate(2007, 2, 10) << "45" << QDate(2007, 2, 28);
        QTest::newRow("not a number counts as 30") << QDate(2007, 3, 31) << "otuz" << QDate(2007, 4, 30);
        QTest::newRow("zero counts as 30") << QDate(2007, 3, 31) << "0" << QDate(2007, 4, 30);
        // -400 reads as 30; 30 March is before the 31st, so the date moves forward to April,
        // capped at 30 April, and never backward.
        QTest::newRow("negative counts as 30, never a year back") << QDate(2007, 3, 31) << "-400" << QDate(2007, 4, 30);
        QTest::newRow("1 and blanks") << QDate(2007, 3, 31) << " 1 " << QDate(2007, 4, 1);
        QTest::newRow("31 in december") << QDate(2026, 12, 14) << "31" << QDate(2026, 12, 31);
    }

    void dayOfThisOrNextMonthCappedAtItsEnd()
    {
        QFETCH(QDate, start);
        QFETCH(QString, gun);
        QFETCH(QDate, expected);
        QCOMPARE(postingDate(start, aktarilacakgunOf(gun)), expected);
    }

    void payrollFieldThatIsNoNumberCountsAs199()
    {
        QCOMPARE(bordroalaniOf(QStringLiteral("12")), 12);
        // A trailing letter or a zero gives 199, just as a text that is no number does.
        QCOMPARE(bordroalaniOf(QStringLiteral("12a")), 199);
        QCOMPARE(bordroalaniOf(QStringLiteral("0")), 199);
    }
};

QTEST_GUILESS_MAIN(TestPostingDate)
#include "tst_postingdate.moc"
