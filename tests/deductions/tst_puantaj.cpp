/*
 * Tests PuantajGunluk, the per-person day computation. Each visit is sorted by entry and matched
 * to a rule window. Break time is cut out, the free minutes per visit or a shared pool are used
 * up, and each overrun minute is charged at wage. The day's minutes and amount are added into a
 * running KisiToplami. The data-driven day test runs a worked example and edge cases. The last two
 * tests show that totals accumulate across calls while the per-day counters do not.
 */
#include "deductions/puantaj.h"

#include <QTest>
#include <QTime>

// Lets QFETCH carry these types as test-data columns.
Q_DECLARE_METATYPE(PuantajGunu)
Q_DECLARE_METATYPE(QList<HesapSatiri>)

namespace {

// 0.2 per minute, so 17 overrun minutes cost 3.40.
constexpr double wage = 12.0 / 60;

int m(const char *clock)
{
    // Turns "hh:mm" into minutes since midnight, for example m("09:08") is 548.
    return QTime::fromString(QLatin1String(clock), QStringLiteral("hh:mm")).msecsSinceStartOfDay() / 60000;
}

// A visit that a rule counted: D minutes, the overrun charged at wage.
HesapSatiri counted(int giris, int cikis, int d, int asim, int mesaj = 0)
{
    // The fields are entry, exit, span, girishesap 1, counted minutes d, overrun, overrun times
    // wage, and message.
    return {giris, cikis, cikis - giris, 1, d, asim, asim * wage, mesaj};
}

HesapSatiri uncounted(int giris, int cikis, int girishesap = 1, int suresay = -1)
{
    // The span is the exit minus the entry unless suresay is given. Everything charged stays zero.
    return {giris, cikis, suresay < 0 ? cikis - giris : suresay, girishesap, 0, 0, 0, 0};
}

const Mola noon{m("12:00"), m("12:30")};
const Kural allDay{2, m("00:00"), m("23:59"), 0, 0};

// There is a noon break. Kind 1 covers 08:00 to 12:00 with 10 minutes a visit and 2 in the last
// field. Kind 2 covers 12:00 to 18:00 with a shared 30. The visits are given out of order, and the
// 14:00 visit is open.
PuantajGunu workedExample()
{
    return {{noon},
            {{1, m("08:00"), m("12:00"), 10, 2}, {2, m("12:00"), m("18:00"), 30, 0}},
            {{m("16:00"), m("16:03"), 10007},
             {m("09:00"), m("09:08"), 0},
             {m("10:00"), m("10:15"), -20003},
             {m("11:00"), m("11:04"), 0},
             {m("12:05"), m("12:20"), 0},
             {m("12:25"), m("12:45"), 0},
             {m("14:00"), -1, 0}}};
}

} // namespace

class TestPuantaj : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void day_data()
    {
        QTest::addColumn<PuantajGunu>("gun");
        QTest::addColumn<int>("ekcikissaat");
        QTest::addColumn<int>("kotaasimi");
        QTest::addColumn<QList<HesapSatiri>>("rows");
        QTest::addColumn<int>("totalMinutes");
        QTest::addColumn<double>("totalAmount");

        // The trace runs as follows. 09:00 uses 8 of 10. 10:00 runs 5 over. 11:00 is past the
        // count of two, so all 4 minutes are charged. 12:05 lies inside the break and counts 0.
        // 12:25 counts 15 after the break, leaving 15 of the pool. The open 14:00 visit is closed
        // at 14:20 and runs 5 over. 16:00 is charged 3. That is 17 minutes, 3.40.
        const QList<HesapSatiri> example{
            counted(m("09:00"), m("09:08"), 8, 0),   counted(m("10:00"), m("10:15"), 15, 5, -3),
            counted(m("11:00"), m("11:04"), 4, 4),   uncounted(m("12:05"), m("12:20"), 0),
            counted(m("12:25"), m("12:45"), 15, 0),  counted(m("14:00"), m("14:20"), 20, 5),
            counted(m("16:00"), m("16:03"), 3, 3, 7)};
        QTest::newRow("worked example") << workedExample() << 20 << 0 << example << 17 << 3.40;
        QList<HesapSatiri> fullCharge = example;
        // With kotaasimi set, the 10:00 visit is charged all 15 minutes instead of 5, giving 27
        // minutes and 5.40.
        fullCharge[1] = counted(m("10:00"), m("10:15"), 15, 15, -3);
        QTest::newRow("worked example, kotaasimi") << workedExample() << 20 << 1 << fullCharge << 27 << 5.40;

        QTest::newRow("no rule: nothing counted, not even inside a break")
            << PuantajGunu{{noon}, {}, {{m("09:00"), m("09:30"), 0}, {m("12:05"), m("12:10"), 0}}} << 20 << 0
            << QList<HesapSatiri>{uncounted(m("09:00"), m("09:30")), uncounted(m("12:05"), m("12:10"))} << 0 << 0.0;
        QTest::newRow("window end included, one minute after not")
            << PuantajGunu{{},
                           {{2, m("08:00"), m("12:00"), 0, 0}},
                           {{m("12:00"), m("12:05")}, {m("12:01"), m("12:06")}}}
            << 20 << 0 << QList<HesapSatiri>{counted(m("12:00"), m("12:05"), 5, 5), uncounted(m("12:01"), m("12:06"))}
            << 5 << 5 * wage;
        // Both visits fall to the 09:00 kind 2 rule, listed before the other 09:00 window, with 60
        // shared minutes. So nothing is charged, although the 10:00 to 11:00 window is narrower.
        QTest::newRow("earlier window wins, equal starts keep their order")
            << PuantajGunu{{},
                           {{1, m("10:00"), m("11:00"), 0, 5},
                            {2, m("09:00"), m("12:00"), 60, 0},
                            {1, m("09:00"), m("12:00"), 0, 0}},
                           {{m("10:30"), m("10:40")}, {m("10:45"), m("10:50")}}}
            << 20 << 0
            << QList<HesapSatiri>{counted(m("10:30"), m("10:40"), 10, 0), counted(m("10:45"), m("10:50"), 5, 0)} << 0
            << 0.0;
        // With the noon break, 11:50 to 12:40 counts 50 minus 30, which is 20. A visit entering at
        // 12:00 counts 0. 12:30 lies past the break and counts 5. Under the all-day rule with no
        // free minutes all 45 are charged.
        QTest::newRow("across, up to, from and at the start of a break")
            << PuantajGunu{{noon},
                           {allDay},
                           {{m("11:50"), m("12:40")},
                            {m("11:40"), m("12:00")},
                            {m("12:30"), m("12:35")},
                            {m("12:00"), m("12:10")}}}
            << 20 << 0
            << QList<HesapSatiri>{counted(m("11:40"), m("12:00"), 20, 20), counted(m("11:50"), m("12:40"), 20, 20),
                                  uncounted(m("12:00"), m("12:10"), 0), counted(m("12:30"), m("12:35"), 5, 5)}
            << 45 << 45 * wage;
        QTest::newRow("giris_sayisi 0 charges every visit in full")
            << PuantajGunu{{},
                           {{1, m("08:00"), m("12:00"), 10, 0}},
                           {{m("09:00"), m("09:05")}, {m("09:10"), m("09:12")}}}
            << 20 << 0
            << QList<HesapSatiri>{counted(m("09:00"), m("09:05"), 5, 5), counted(m("09:10"), m("09:12"), 2, 2)} << 7
            << 7 * wage;
        // An open visit is closed ekcikissaat minutes later, at 1450, past midnight without
        // wrapping.
        QTest::newRow("open visit at 23:50 runs past midnight")
            << PuantajGunu{{}, {allDay}, {{m("23:50"), -1}}} << 20 << 0
            << QList<HesapSatiri>{counted(m("23:50"), m("23:50") + 20, 20, 20)} << 20 << 20 * wage;
        // With 40 allowed, 11:55 would close at 12:35 but stops at 12:30. A visit opening at 12:30
        // closes at 12:30 with 0 minutes.
        QTest::newRow("open visit stops at the end of a break it reaches, even from there")
            << PuantajGunu{{noon}, {allDay}, {{m("11:55"), -1}, {m("12:30"), -1}}} << 40 << 0
            << QList<HesapSatiri>{counted(m("11:55"), m("12:30"), 5, 5), counted(m("12:30"), m("12:30"), 0, 0)} << 5
            << 5 * wage;
        // Rows without an entry sort first and keep their input order. Invalid rows leave all 10
        // shared minutes to the 10:10 visit, which is charged nothing.
        QTest::newRow("no entry or exit before entry: listed, free, nothing used up")
            << PuantajGunu{{},
                           {{2, m("08:00"), m("12:00"), 10, 0}},
                           {{m("10:10"), m("10:20")}, {m("10:00"), m("09:50")}, {-1, m("09:00")}, {-1, -1}}}
            << 20 << 0
            << QList<HesapSatiri>{uncounted(-1, m("09:00"), 1, 0), uncounted(-1, -1, 1, 0),
                                  uncounted(m("10:00"), m("09:50"), 1, 0), counted(m("10:10"), m("10:20"), 10, 0)}
            << 0 << 0.0;
    }

    void day()
    {
        QFETCH(PuantajGunu, gun);
        QFETCH(int, ekcikissaat);
        QFETCH(int, kotaasimi);
        QFETCH(QList<HesapSatiri>, rows);
        QFETCH(int, totalMinutes);
        QFETCH(double, totalAmount);

        KisiToplami toplam;
        QCOMPARE(PuantajGunluk(gun, wage, {ekcikissaat, kotaasimi}, toplam), rows);
        QCOMPARE(toplam.asimDakika, totalMinutes);
        QCOMPARE(toplam.kesinti, totalAmount);
    }

    void totalsAddUpOverDays()
    {
        // Starts from existing totals to show the call adds to them instead of resetting them.
        KisiToplami toplam{24 * 60, 2.5};
        PuantajGunluk(workedExample(), wage, {}, toplam);
        QCOMPARE(toplam.asimDakika, 24 * 60 + 17);
        QCOMPARE(toplam.kesinti, 2.5 + 3.40);
    }

    void countersStartAfreshEachDay()
    {
        KisiToplami toplam;
        const QList<HesapSatiri> first = PuantajGunluk(workedExample(), wage, {}, toplam);
        // The same toplam is passed twice, yet the rows repeat, so visit counts and pools start
        // fresh per call.
        QCOMPARE(PuantajGunluk(workedExample(), wage, {}, toplam), first);
    }
};

QTEST_APPLESS_MAIN(TestPuantaj)
#include "tst_puantaj.moc"
