/*
 * Checks that the database's own triggers write changes of watched columns into degisiklikler.
 * Each row carries the account, and when the client told them, also the user, PC and program. The
 * road's own writes are left out, and ChangeHistory::read filters by days, card numbers, a name
 * and a table. Each test builds a fresh TestDatabase and makes its changes either on that
 * database's connection or through run(), which opens a separate connection for a single
 * statement. The rows are then read back through recorded() or ChangeHistory::read.
 */
#include "data/changehistory.h"
#include "testaccounts.h"
#include "testdatabase.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>

namespace {

// The history's rows of one column, oldest first, as
// "old>new|account|user|pc|program".
QString recorded(const TestDatabase &db, const QString &table, const QString &column)
{
    // group_concat in id order with a newline separator gives one line per change. coalesce turns
    // a NULL old value into an empty one, so a row made by an insert reads as ">new".
    return db
        .scalar(QStringLiteral("select group_concat(concat_ws('|', concat(coalesce(eski_deger, ''), '>', "
                               "coalesce(yeni_deger, '')), hesap, coalesce(kullanici, ''), coalesce(pc, ''), "
                               "coalesce(program, '')) order by id separator '\\n') from degisiklikler "
                               "where tablo='%1' and alan='%2'")
                    .arg(table, column))
        .toString();
}

// Runs statement on a connection of its own, logged in as settings say;
// told opens it as the programs do, else as a plain client.
QString run(const ConnectionSettings &settings, const QString &statement, bool told)
{
    // Stays empty when login and statement both succeed, so callers compare the result with
    // QString().
    QString failure;
    {
        // The inner scope lets this handle die before removeDatabase. Removing a connection that a
        // QSqlDatabase still refers to makes Qt warn that the connection is still in use.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("client"));
        settings.applyTo(connection);
        // settings.open gives back a value that is valid only when the login failed, so an invalid
        // one means the connection is open.
        const bool open = told ? !settings.open(connection).isValid() : connection.open();
        if (!open)
            failure = QStringLiteral("login: ") + connection.lastError().text();
        else if (QSqlQuery query(connection); !query.exec(statement))
            failure = query.lastError().text();
    }
    // Every call uses the name "client", so the connection is removed each time to let the next
    // call add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("client"));
    return failure;
}

} // namespace

class TestChangeHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This name is what the program column is expected to hold, as the expected text of the
    // hand-edited exit test shows.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("nimbora")); }

    // Another program, logged in as the office account, tells nothing of
    // itself: its change is still recorded, with its account. The deduction
    // run's totals are results and are not.
    void wageChangedByAnotherClientIsRecordedWithItsAccount()
    {
        const TestDatabase db;
        db.exec("insert into personel_kartlari (id, kartno, adi, saatucreti_1) values (5, '0000000005', 'Ali', 100)");
        const TestAccounts accounts(db);
        // The office account updates every row of personel_kartlari, here only person 5, through a
        // plain connection that tells nothing of itself.
        QCOMPARE(run(TestAccounts::login(db, accounts.office),
                     "update personel_kartlari set saatucreti_1=120.5, toplamkesinti=3, kesintisuresi='01:00:00'",
                     false),
                 QString());
        // The host part of the test connection's user() is used for both expected accounts, so
        // root and the office login are expected to come from the same host.
        const QString host = db.scalar("select substring_index(user(), '@', -1)").toString();
        // The first line is the insert made on root's connection, with no old value and with user,
        // PC and program left empty. The second line is the office account's update from 100 to
        // 120.5.
        QCOMPARE(recorded(db, "personel_kartlari", "saatucreti_1"),
                 QStringLiteral(">100|root@%1|||\n100>120.5|%2@%1|||").arg(host, accounts.office.user));
        // toplamkesinti and kesintisuresi changed in the same update, yet no row may name them.
        QCOMPARE(
            db.scalar("select count(*) from degisiklikler where alan in ('toplamkesinti', 'kesintisuresi')").toInt(),
            0);
        QCOMPARE(db.scalar("select personel_id from degisiklikler order by id desc limit 1").toInt(), 5);
    }

    void handEditedExitIsRecordedWithTheProgramsUserAndPc()
    {
        const TestDatabase db;
        db.exec("insert into personel_giriscikis (id, personel_id, tarih, giris_saat, cikis_saat) "
                "values (9, 5, '2026-12-14', '10:00:00', '10:05:00')");
        // Clears the rows the insert made, so only the update's rows are counted below.
        db.exec("delete from degisiklikler");
        QCOMPARE(
            run(db.settings(), "update personel_giriscikis set cikis_saat='10:25:00', ellecikis=1 where id=9", true),
            QString());
        // The expected tail is user(), then the OS user taken from USER, else USERNAME, else the
        // home folder's name, then the machine's host name and the application name.
        const QString who =
            QStringLiteral("%1|%2|%3|nimbora")
                .arg(db.scalar("select user()").toString(),
                     qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QDir::home().dirName())),
                     QSysInfo::machineHostName());
        QCOMPARE(recorded(db, "personel_giriscikis", "cikis_saat"), QStringLiteral("10:05:00>10:25:00|") + who);
        QCOMPARE(recorded(db, "personel_giriscikis", "ellecikis"), QStringLiteral(">1|") + who);
        // Exactly two rows: the update changed cikis_saat and ellecikis and nothing else.
        QCOMPARE(db.scalar("select count(*) from degisiklikler").toInt(), 2);
    }

    // What the road writes is skipped, on its connection alone.
    void theRoadsOwnVisitsAreLeftOut()
    {
        const TestDatabase db;
        // The session variable is set only on the test database's own connection, so both the
        // insert and the update below record nothing.
        db.exec("set @nimbora_kapi=1");
        db.exec("insert into personel_giriscikis (personel_id, tarih, giris_saat) values (5, '2026-12-14', '10:00')");
        db.exec("update personel_giriscikis set cikis_saat='10:05', cikisvarmi=1");
        QCOMPARE(db.scalar("select count(*) from degisiklikler").toInt(), 0);
        // The delete runs on a connection of its own, where the variable is unset, so its changes
        // are recorded again.
        QCOMPARE(run(db.settings(), "delete from personel_giriscikis", true), QString());
        QCOMPARE(db.scalar("select count(*) from degisiklikler where tablo='personel_giriscikis'").toInt(), 5);
    }

    void readFiltersByPersonTableAndDays()
    {
        const TestDatabase db;
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi, saatucreti_1) values "
                "(1, '0000000001', 'Ayşe', 'Kaya', 100), (2, '0000000002', 'Mehmet', 'Demir', 90)");
        db.exec("insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30')");
        // Raises both persons' wages by 10, giving one update row per person dated today.
        db.exec("update personel_kartlari set saatucreti_1=saatucreti_1+10");
        // Moves the insert rows to 2026-12-01, so only the updates remain on today's date.
        db.exec(
            "update degisiklikler set zaman='2026-12-01 08:00' where tablo='personel_kartlari' and eski_deger is null");
        // Opens a separate "read" connection each time, and sets the handle to an empty
        // QSqlDatabase before removeDatabase so that Qt does not warn that the connection is still
        // in use.
        const auto read = [&db](const ChangeHistory::Filter &filter) {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("read"));
            db.settings().applyTo(connection);
            QStringList lines;
            if (connection.open()) {
                for (const ChangeHistory::Change &change : ChangeHistory::read(connection, filter))
                    lines << change.kartno + u' ' + change.column + u' ' + change.oldValue + u'>' + change.newValue;
            }
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("read"));
            return lines;
        };
        const QDate today = QDate::currentDate();
        // Today, the name Demir and the table together leave only Mehmet's wage update, 90 to 100.
        QCOMPARE(read({today, today, {}, QStringLiteral("Demir"), QStringLiteral("personel_kartlari")}),
                 QStringList{"0000000002 saatucreti_1 90>100"});
        // On 2026-12-01 only the moved insert rows remain; the card filter keeps person 1's two
        // lines, in the order shown.
        QCOMPARE(read({QDate(2026, 12, 1), QDate(2026, 12, 1), {QStringLiteral("0000000001")}, {}, {}}),
                 (QStringList{"0000000001 saatucreti_1 >100", "0000000001 kartno >0000000001"}));
        // The mola insert made today is expected to give three rows.
        QCOMPARE(read({today, today, {}, {}, QStringLiteral("mola")}).size(), 3);
        // Days with no changes give an empty list, not an error.
        QCOMPARE(read({today.addDays(1), today.addDays(2), {}, {}, {}}), QStringList());
    }
};

QTEST_MAIN(TestChangeHistory)
#include "tst_changehistory.moc"
