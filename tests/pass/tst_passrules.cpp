/*
 * Checks the pass rules on times held as minutes since midnight: the minutes of visits left
 * outside breaks, where a forgotten visit is closed, whether a moment lies in a break, and which
 * message a rule gives. Each _data table feeds its test one row at a time.
 */
#include "pass/passrules.h"

#include <QTest>

// QFETCH of the visit and break lists needs this metatype registration.
Q_DECLARE_METATYPE(QList<Interval>)

namespace {
// Minutes since midnight, so hm(9, 55) is 595.
int hm(int h, int m)
{
    return h * 60 + m;
}
} // namespace

class TestPassRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void breakTimeIsTakenOut_data()
    {
        QTest::addColumn<QList<Interval>>("visits");
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("minutes");
        // All rows use the break 10:00-10:15; here 25 minutes less 15 leaves 10, and a visit left
        // with nothing is not counted.
        QTest::newRow("break inside the visit") << QList<Interval>{{hm(9, 55), hm(10, 20)}} << 1 << 10;
        QTest::newRow("visit inside the break") << QList<Interval>{{hm(10, 2), hm(10, 10)}} << 0 << 0;
        QTest::newRow("visit ends in the break") << QList<Interval>{{hm(9, 50), hm(10, 5)}} << 1 << 10;
        QTest::newRow("visit starts in the break") << QList<Interval>{{hm(10, 10), hm(10, 30)}} << 1 << 15;
        QTest::newRow("visit exactly the break") << QList<Interval>{{hm(10, 0), hm(10, 15)}} << 0 << 0;
        QTest::newRow("touching the break end") << QList<Interval>{{hm(10, 15), hm(10, 20)}} << 1 << 5;
        // 7 plus 8 minutes over two counted visits; the middle one lies wholly in the break.
        QTest::newRow("several visits") << QList<Interval>{{hm(9, 0), hm(9, 7)},
                                                           {hm(10, 2), hm(10, 10)},
                                                           {hm(11, 0), hm(11, 8)}}
                                        << 2 << 15;
    }
    void breakTimeIsTakenOut()
    {
        QFETCH(QList<Interval>, visits);
        QFETCH(int, counted);
        QFETCH(int, minutes);
        const WindowUse use = windowUse(visits, {{hm(10, 0), hm(10, 15)}});
        QCOMPARE(use.visits, counted);
        QCOMPARE(use.minutes, minutes);
    }

    void laterBreaksSeeTheShortenedVisit()
    {
        // 09:00-12:00 minus 10:00-10:30 ends at 11:30, so 11:20-11:40 cuts it to 11:20.
        const WindowUse use = windowUse({{hm(9, 0), hm(12, 0)}}, {{hm(10, 0), hm(10, 30)}, {hm(11, 20), hm(11, 40)}});
        // 140 minutes, not the 130 that subtracting both breaks from the full three hours would
        // give.
        QCOMPARE(use.minutes, hm(11, 20) - hm(9, 0));
    }

    void forgottenVisitClose_data()
    {
        QTest::addColumn<QList<Interval>>("breaks");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("close");
        // The entry is 09:00 and now is 10:05; extra minutes cap the close at 09:20 for 20, while
        // the 11:00 cap for 120 lies past now, so now is expected.
        QTest::newRow("no breaks: closed now") << QList<Interval>{} << 20 << hm(10, 5);
        QTest::newRow("a later break: capped") << QList<Interval>{{hm(12, 0), hm(12, 30)}} << 20 << hm(9, 20);
        // A break ending between entry and now gives its end, 09:45, ahead of the 10:00 cap.
        QTest::newRow("break ended since the entry") << QList<Interval>{{hm(9, 30), hm(9, 45)}} << 60 << hm(9, 45);
        QTest::newRow("break before the entry: capped") << QList<Interval>{{hm(8, 0), hm(8, 30)}} << 20 << hm(9, 20);
        QTest::newRow("new entry before the cap: closed now")
            << QList<Interval>{{hm(12, 0), hm(12, 30)}} << 120 << hm(10, 5);
        QTest::newRow("break ending at the entry") << QList<Interval>{{hm(8, 30), hm(9, 0)}} << 20 << hm(9, 0);
    }
    void forgottenVisitClose()
    {
        QFETCH(QList<Interval>, breaks);
        QFETCH(int, extra);
        QFETCH(int, close);
        QCOMPARE(::forgottenVisitClose(hm(9, 0), hm(10, 5), breaks, extra), close);
    }

    void breakEndsBelongToTheBreak()
    {
        const QList<Interval> breaks{{hm(10, 0), hm(10, 15)}};
        // Both end minutes count as inside.
        QVERIFY(duringBreak(hm(10, 0), breaks));
        QVERIFY(duringBreak(hm(10, 15), breaks));
        QVERIFY(!duringBreak(hm(10, 16), breaks));
    }

    void ruleMessage_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("visits");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("message");
        // Rules carry 3 and 15; type 1 is judged on the count reaching 3, types 0 and 2 on the
        // minutes reaching 15.
        QTest::newRow("count below limit") << 1 << 2 << 99 << 7;
        QTest::newRow("count at limit") << 1 << 3 << 0 << 1;
        QTest::newRow("minutes below limit") << 2 << 9 << 14 << 7;
        QTest::newRow("minutes at limit") << 2 << 0 << 15 << 2;
        QTest::newRow("any other type limits minutes") << 0 << 0 << 15 << 2;
    }
    void ruleMessage()
    {
        QFETCH(int, tip);
        QFETCH(int, visits);
        QFETCH(int, minutes);
        QFETCH(int, message);
        QCOMPARE(::ruleMessage({ruleTypeOf(tip), 3, 15}, {visits, minutes}), message);
    }
};

QTEST_GUILESS_MAIN(TestPassRules)
#include "tst_passrules.moc"
