// A server whose sql_mode reads double quotes as names, as ANSI_QUOTES does:
// every connection of the system works all the same, the road's after a
// reconnect too.

#include "data/connectionkeeper.h"
#include "deductions/report/qraporqueries.h"
#include "deductions/report/reportrun.h"
#include "linefixture.h"
#include "ownserver.h"
#include "terminal/frames.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Returns the session's sql_mode, or the query's error text if the query fails or yields no row,
// so QVERIFY2 prints the failure.
QString sessionMode(const QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("select @@session.sql_mode")) && query.next() ? query.value(0).toString()
                                                                                   : query.lastError().text();
}

} // namespace

class TestAnsiQuotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        OwnServer::startForTests();
        // A global sql_mode applies only to sessions opened afterwards, so every connection the
        // fixture makes later starts with ANSI_QUOTES.
        const TestDatabase onTheServer;
        onTheServer.exec(QStringLiteral("set global sql_mode = 'ANSI,STRICT_TRANS_TABLES'"));
    }
    void cleanupTestCase() { OwnServer::run(QStringLiteral("stop")); }

    void cardReadAndReportWork()
    {
        // Sets saatucreti_1 of person 1 to 60, and cevrimdisikarar to 0 in the settings.
        LineFixture f(QStringLiteral("update personel_kartlari set saatucreti_1 = 60 where id = 1"),
                      QStringLiteral("[ayarlar]\ncevrimdisikarar=0"));
        // The test's own plain connection shows what every new session gets.
        QVERIFY(f.scalar("select @@session.sql_mode").toString().contains("ANSI_QUOTES"));
        // Both the door's and Tdatalar's connections must have taken ANSI_QUOTES out of their
        // session while keeping STRICT_TRANS_TABLES.
        for (const QSqlDatabase &connection : {f.door->baglanti(), f.datalar->baglanti()}) {
            const QString mode = sessionMode(connection);
            QVERIFY2(!mode.contains("ANSI_QUOTES") && mode.contains("STRICT_TRANS_TABLES"), qPrintable(mode));
        }

        // Two reads of card 123456, at 9:00 and 9:20, must be answered as Frame::reply gives for 1
        // and 2, with no error logged.
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
        QCOMPARE(f.card(2, 123456, QTime(9, 20)), Frame::reply(2, 1));
        QVERIFY2(f.errors.count() == 0, qPrintable(f.errors.latest()));

        // The report is checked and computed on Tdatalar's connection, where the session mode was
        // changed.
        const ReportRun run(f.datalar->baglanti(), DeductionRun::of(f.datalar->roadSettings()), f.messages);
        QVERIFY(run.check(ReportKind::Ayrintili, QList<qlonglong>{1}, LineFixture::day, LineFixture::day));
        run.compute(ReportKind::Ayrintili, {1}, LineFixture::day, LineFixture::day);
        const QList<ReportPerson> persons = reportPersons(f.datalar->baglanti(), {1});
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons.first().kartno, QStringLiteral("0000123456"));
        const QList<ReportResult> results =
            reportResults(f.datalar->baglanti(), persons, LineFixture::day, LineFixture::day).value(1);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().kesinti, 5.0);
        QVERIFY2(f.messages.errors.isEmpty(), qPrintable(f.messages.errors.join(u'\n')));
    }

    void reconnectedRoadDropsTheModeAgain()
    {
        LineFixture f({}, QStringLiteral("[ayarlar]\ncevrimdisikarar=0"));
        ConnectionKeeper keeper(*f.door, &f.errors);
        // Finds the door's server thread id and kills it from the test's own connection, so the
        // door's session dies under it.
        QSqlQuery id(f.door->baglanti());
        QVERIFY(id.exec(QStringLiteral("select connection_id()")) && id.next());
        f.db.exec(QStringLiteral("kill %1").arg(id.value(0).toLongLong()));

        // A read while the session is gone gets an empty answer; the door must then be connected
        // again within five seconds.
        QVERIFY(f.card(1, 123456, QTime(9, 0)).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(f.door->isConnected(), 5000);
        // The new session must again lack ANSI_QUOTES, although the global mode still has it.
        QVERIFY(!sessionMode(f.door->baglanti()).contains("ANSI_QUOTES"));
        // After the reconnect a read at 9:01 is answered again.
        QCOMPARE(f.card(1, 123456, QTime(9, 1)), Frame::reply(1, 1));
    }
};

QTEST_MAIN(TestAnsiQuotes)
#include "tst_ansiquotes.moc"
