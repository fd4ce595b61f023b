/*
 * Checks DatabaseSetup against a live server. missingColumns, missingHistory and
 * missingRuleVersion name what a database lacks. createDatabase, given the schema script, upgrades
 * an older database in place, keeps its rows and can be run again. Tests strip parts off a fresh
 * TestDatabase and check what is named missing before and after createDatabase; the missing()
 * helper opens a short-lived "check" connection for each look. Further tests load the demo scripts
 * and check their rows, quote an odd database name, and expect a failed login to surface the
 * server's error.
 */
#include "data/changehistory.h"
#include "data/databasesetup.h"
#include "data/ruleversion.h"
#include "data/sqlscript.h"
#include "testdatabase.h"

#include <QSqlError>
#include <QTest>

class TestDatabaseSetup : public QObject
{
    Q_OBJECT

private:
    // A failed open aborts the whole run with qFatal, so an unopened connection can never read as
    // an empty, passing list.
    static QStringList missing(const TestDatabase &db, const QList<TableDef> &tables)
    {
        QStringList result;
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase("QMYSQL", "check");
            db.settings().applyTo(connection);
            if (!connection.open())
                qFatal("%s", qPrintable(connection.lastError().text()));
            result = DatabaseSetup::missingColumns(connection, tables);
        }
        QSqlDatabase::removeDatabase("check");
        return result;
    }

private Q_SLOTS:
    void schemaHoldsEveryTableAndColumn()
    {
        const TestDatabase db;
        // A database freshly built from the schema must lack nothing.
        QCOMPARE(missing(db, systemTables()), QStringList());
    }

    void missingTableAndColumnsAreNamed()
    {
        const TestDatabase db;
        db.exec("drop table mola");
        db.exec("alter table gun_detay drop column sure, drop column tip");
        // The expected list puts gun_detay's two columns, tip before sure, ahead of the dropped
        // table.
        QCOMPARE(missing(db, systemTables()), (QStringList{"gun_detay.tip", "gun_detay.sure", "mola"}));
    }

    void createDatabaseIsRepeatable()
    {
        const TestDatabase db;
        db.exec("insert into grup (aciklama) values ('Üretim')");
        // createDatabase returns an empty string on success. Running it over a database that
        // already holds rows must keep the grup row.
        QCOMPARE(DatabaseSetup::createDatabase(db.settings(), {DatabaseSetup::script("schema")}), QString());
        QCOMPARE(db.scalar("select aciklama from grup").toString(), QStringLiteral("Üretim"));
    }

    // A database of the version before lines: init-db gives its terminals
    // and movements a line, keeping every row on line 1; check-db names the
    // missing columns until then.
    void upgradeGivesEveryRowLineOne()
    {
        const TestDatabase db;
        // Rebuilds a database from before lines: first the indexes over the line columns go, then
        // the columns themselves.
        db.exec("drop index cihazlar_hat_cihazno on cihazlar");
        db.exec("drop index hareketler_hat on hareketler");
        db.exec("drop index hareketler_hat_okuma on hareketler");
        db.exec("drop index personel_giriscikis_hat_okuma on personel_giriscikis");
        db.exec("alter table cihazlar drop column hat");
        db.exec("alter table hareketler drop column hat, drop column okuma_no, drop column cevrimdisi");
        db.exec("alter table personel_giriscikis drop column hat, drop column okuma_no");
        // Two terminals and one movement are inserted while no line column exists, so the upgrade
        // must fill it in for existing rows.
        db.exec("insert into cihazlar (cihazadi, cihazno, cihazadres) values ('Giriş', 1, 17), ('Çıkış', 2, 42)");
        db.exec("insert into hareketler (kartno, tarih, cihaz) values ('0000000001', '2026-12-14', 1)");
        // Only cihazlar.hat and hareketler.hat are expected, although more columns were dropped.
        QCOMPARE(missing(db, systemTables()), (QStringList{"cihazlar.hat", "hareketler.hat"}));

        QCOMPARE(DatabaseSetup::createDatabase(db.settings(), {DatabaseSetup::script("schema")}), QString());
        QCOMPARE(missing(db, systemTables()), QStringList());
        QCOMPARE(db.scalar("select group_concat(concat(cihazno, '@', hat) order by id) from cihazlar").toString(),
                 QStringLiteral("1@1,2@1"));
        QCOMPARE(db.scalar("select concat(count(*), '@', min(hat)) from hareketler").toString(), QStringLiteral("1@1"));
        // information_schema.statistics holds one row per indexed column. Four unique rows
        // therefore mean that the two named unique indexes are back and together cover four
        // columns.
        QCOMPARE(db.scalar("select count(*) from information_schema.statistics where table_schema=database() and "
                           "index_name in ('hareketler_hat_okuma', 'personel_giriscikis_hat_okuma') and non_unique=0")
                     .toInt(),
                 4);
    }

    // A database made before the change history: check-db names the table
    // and each trigger until init-db adds them, keeping every row.
    void upgradeAddsTheChangeHistory()
    {
        const TestDatabase db;
        // The triggers are dropped before their table, and with the table gone the database looks
        // as it did before the history.
        for (const QString &statement : splitSqlScript(ChangeHistory::dropTriggerScript()))
            db.exec(statement);
        db.exec("drop table degisiklikler");
        // This row is inserted while no history exists; it is used below to show it survived the
        // upgrade.
        db.exec("insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-14', 2)");
        const auto missingHistory = [&db] {
            QStringList result;
            {
                QSqlDatabase connection = QSqlDatabase::addDatabase("QMYSQL", "check");
                db.settings().applyTo(connection);
                if (connection.open())
                    result = DatabaseSetup::missingHistory(connection);
            }
            QSqlDatabase::removeDatabase("check");
            return result;
        };
        // The table is named first, then each trigger in triggerNames order.
        QCOMPARE(missingHistory(), QStringList{"degisiklikler"} + ChangeHistory::triggerNames());

        QCOMPARE(DatabaseSetup::createDatabase(db.settings(), {DatabaseSetup::script("schema")}), QString());
        QCOMPARE(missingHistory(), QStringList());
        // The plan row survived createDatabase.
        QCOMPARE(db.scalar("select count(*) from plan").toInt(), 1);
        db.exec("delete from plan");
        // Deleting the surviving row records its old values, so the new delete trigger on plan
        // works on rows older than the history.
        QCOMPARE(
            db.scalar("select group_concat(concat(alan, '=', eski_deger) order by alan) from degisiklikler").toString(),
            QStringLiteral("grup_id=1,gun_id=2,tarih=2026-12-14"));
    }

    // A database made before the doors kept their rules' change number, or
    // whose table came without the triggers: check-db names what is missing
    // until init-db adds it, and from then on every change raises the number.
    void upgradeAddsTheRulesChangeNumber()
    {
        const TestDatabase db;
        // Every rule trigger and the kural_surumu table are removed, leaving a database from
        // before the change number.
        for (const QString &name : RuleVersion::triggerNames())
            db.exec("drop trigger " + name);
        db.exec("drop table kural_surumu");
        QSqlDatabase connection = QSqlDatabase::addDatabase("QMYSQL", "check");
        db.settings().applyTo(connection);
        QVERIFY(connection.open());
        QCOMPARE(DatabaseSetup::missingRuleVersion(connection), QStringList{"kural_surumu"} + RuleVersion::triggerNames());
        QVERIFY(!RuleVersion::isKept(connection));

        QCOMPARE(DatabaseSetup::createDatabase(db.settings(), {DatabaseSetup::script("schema")}), QString());
        QCOMPARE(DatabaseSetup::missingRuleVersion(connection), QStringList());
        QVERIFY(RuleVersion::isKept(connection));
        // The number is read after the upgrade, so only the three statements below can move it.
        const qlonglong before = db.scalar("select surum from kural_surumu").toLongLong();
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) values (1, '1', 'Ece', 'Su')");
        db.exec("insert into mola (gun_id, basla, bitis) values (1, '10:00', '10:15')");
        // A wage is none of the doors' business.
        db.exec("update personel_kartlari set saatucreti_1 = 99");
        // before + 2 covers the two inserts.
        QCOMPARE(db.scalar("select surum from kural_surumu").toLongLong(), before + 2);
        // The connection is closed and its handle emptied before removeDatabase, so Qt does not
        // warn that it is still in use.
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase("check");
    }

    void databaseNameIsOneIdentifierWhateverItHolds()
    {
        const TestDatabase db;
        // The name holds a backquote and text shaped like a statement; createDatabase must treat
        // the whole of it as one identifier.
        const QString name = QStringLiteral("t_a`b; drop database ") + db.name();
        QCOMPARE(DatabaseSetup::createDatabase(TestDatabase::server(name), {DatabaseSetup::script("schema")}),
                 QString());
        // Inside a backquoted MySQL identifier a backquote is written twice.
        const QString quoted = QString(name).replace("`", "``");
        QCOMPARE(db.scalar("select count(*) from `" + quoted + "`.grup").toInt(), 0);
        db.exec("drop database `" + quoted + '`');
        // The test's own database still exists, so the text inside the name was never run as a
        // statement.
        QCOMPARE(db.scalar("select count(*) from grup").toInt(), 0);
    }

    void unreachableServerIsReported()
    {
        // A wrong password with an empty script list must return the server's "Access denied" text
        // instead of an empty string.
        ConnectionSettings settings = TestDatabase::server("x");
        settings.password = "yanlış";
        QVERIFY(DatabaseSetup::createDatabase(settings, {}).contains("Access denied"));
    }

    void demoPlanRunsFromAMonthBeforeToAYearAfterLoading()
    {
        // Loads the schema and then the demo script into a fresh database.
        const TestDatabase db({"schema", "demo"});
        // One row for each of the three groups on every day of the range.
        QVERIFY(db.scalar("select min(tarih) = curdate() - interval 1 month "
                          "and max(tarih) = curdate() + interval 1 year "
                          "and count(distinct grup_id, tarih) = 3 * (datediff(max(tarih), min(tarih)) + 1) "
                          "and count(*) = count(distinct grup_id, tarih) from plan")
                    .toBool());
        // The demo holds 20 persons.
        QCOMPARE(db.scalar("select count(*) from personel_kartlari").toInt(), 20);
        // The inner joins count only doors whose entry and exit devices both exist in cihazlar.
        QCOMPARE(db.scalar("select count(*) from kapilar k join cihazlar g on g.id = k.giris_cihaz_id "
                           "join cihazlar c on c.id = k.cikis_cihaz_id")
                     .toInt(),
                 2);
    }

    void pdksDemoHasThePayrollFieldAndNewPersons()
    {
        // A separate database built from the pdks scripts, checked against pdksTables instead of
        // systemTables.
        const TestDatabase pdks({"pdks-schema", "pdks-demo"});
        QCOMPARE(missing(pdks, pdksTables()), QStringList());
        QCOMPARE(pdks.scalar("select aciklama from kodlar_bordro where id = 199").toString(),
                 QStringLiteral("WC Süre Aşımı Kesintisi"));
        // Card numbers are zero-padded to ten digits, so comparing them as strings keeps their
        // numeric order.
        QVERIFY(pdks.scalar("select count(*) from personel_kartlari where kartno > '0000100020'").toInt() > 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSetup)
#include "tst_databasesetup.moc"
