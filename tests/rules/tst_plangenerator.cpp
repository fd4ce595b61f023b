/*
 * Checks two pieces of plan generation: weekdayIndex, which numbers the days of the week from 0
 * for Monday to 6 for Sunday, and planDays, which turns a date range and a WeekPlan into one
 * PlanDay per date. Each PlanDay carries the day type that the plan gives to that date's weekday.
 */
#include "rules/plangenerator.h"

#include <QTest>

class TestPlanGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekdayIndex_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("weekday");
        // These rows cover dates on both sides of 1899-12-30, so the index must hold before that
        // date as well as after it.
        QTest::newRow("day 0, a Saturday") << QDate(1899, 12, 30) << 5;
        QTest::newRow("day 38719, a Monday") << QDate(2006, 1, 2) << 0;
        QTest::newRow("a Sunday") << QDate(2006, 1, 8) << 6;
        QTest::newRow("before day 0, a Sunday") << QDate(1899, 12, 24) << 6;
    }

    void weekdayIndex()
    {
        QFETCH(QDate, date);
        QFETCH(int, weekday);
        QCOMPARE(::weekdayIndex(date), weekday);
    }

    void weekdayIndexFollowsTheCalendar()
    {
        // Every date of 1899 and 1900 is checked against Qt's own calendar, including the turn of
        // the year and February of 1900, which is not a leap year.
        for (QDate date(1899, 1, 1); date < QDate(1901, 1, 1); date = date.addDays(1))
            QCOMPARE(::weekdayIndex(date), date.dayOfWeek() - 1);
    }

    void oneDayPerDateWithItsWeekdaysDayType()
    {
        // Wednesday's slot is left empty on purpose, so it checks that an empty day type passes
        // through as it is. Trace: 2006-01-01 is a Sunday, so its index is 6 and it takes 17. The
        // 2nd is Monday (11). The 4th is Wednesday, which stays empty.
        const WeekPlan week{11, 12, QVariant(), 14, 15, 16, 17};
        const QList<PlanDay> days = planDays(QDate(2006, 1, 1), QDate(2006, 1, 9), week);
        QCOMPARE(days.size(), 9);
        QList<QVariant> dayTypes;
        for (int i = 0; i < days.size(); ++i) {
            QCOMPARE(days.at(i).tarih, QDate(2006, 1, 1 + i));
            dayTypes << days.at(i).gunId;
        }
        // Both ends of the range are included: the 1st to the 9th gives 9 days, and the 9th wraps
        // back to Monday's 11.
        QCOMPARE(dayTypes, (QList<QVariant>{17, 11, 12, QVariant(), 14, 15, 16, 17, 11}));
    }

    void noDaysWithoutARange_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // A range whose first and last date are the same also yields no days.
        QTest::newRow("one day") << QDate(2006, 1, 5) << QDate(2006, 1, 5);
        QTest::newRow("reversed") << QDate(2006, 1, 8) << QDate(2006, 1, 2);
        QTest::newRow("no first date") << QDate() << QDate(2006, 1, 8);
        QTest::newRow("no last date") << QDate(2006, 1, 2) << QDate();
    }

    void noDaysWithoutARange()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QVERIFY(planDays(first, last, WeekPlan{1, 2, 3, 4, 5, 6, 7}).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestPlanGenerator)
#include "tst_plangenerator.moc"
