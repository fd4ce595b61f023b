/*
 * Checks kuralAt, which finds the rule whose time window holds a given minute of the day. Windows
 * include both their first and last minute, and where windows overlap the first rule in list order
 * wins. A window starting seconds into a minute covers only the minutes after it, and a minute
 * outside every window finds nothing.
 */
#include "base/kural.h"

#include <QTest>

namespace {

// 08:00-12:00, 11:00-14:00 over it, and 15:00:30-16:00.
const QList<Kural> kurallar{
    {1, 8 * 60, 12 * 60, 10, 2, 0}, {2, 11 * 60, 14 * 60, 30, 0, 0}, {2, 15 * 60, 16 * 60, 30, 0, 30}};

} // namespace

class TestKural : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kuralAt_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("found");

        QTest::newRow("before every window") << 7 * 60 + 59 << -1;
        QTest::newRow("first minute of a window") << 8 * 60 << 0;
        // 11:30 lies in both the first and the second window and goes to the first.
        QTest::newRow("overlap goes to the first listed") << 11 * 60 + 30 << 0;
        QTest::newRow("last minute of a window") << 12 * 60 << 0;
        QTest::newRow("past the first, inside the second") << 12 * 60 + 1 << 1;
        QTest::newRow("between windows") << 14 * 60 + 1 << -1;
        // The third window opens at 15:00:30, so minute 15:00 is not in it.
        QTest::newRow("window opening seconds into the minute") << 15 * 60 << -1;
        QTest::newRow("the minute after") << 15 * 60 + 1 << 2;
        QTest::newRow("after every window") << 16 * 60 + 1 << -1;
    }

    void kuralAt()
    {
        QFETCH(int, minute);
        QFETCH(int, found);

        const Kural *kural = ::kuralAt(kurallar, minute);
        // The found rule is turned back into its index in the list by pointer difference, with -1
        // standing for none.
        QCOMPARE(kural ? int(kural - kurallar.constData()) : -1, found);
    }
};

QTEST_GUILESS_MAIN(TestKural)
#include "tst_kural.moc"
