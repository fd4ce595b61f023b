/*
 * Checks Tdatalar, JobConnection and DoorConnection against a live server. Settings read from the
 * ini file turn into switches and a login, and some of them stop the start before or after
 * connecting. Starting empties only hareketler. Views open, follow their master, refuse edits, and
 * reopen after markLost and reconnect, including a window's own view registered with keepOpen.
 * Each test writes its ini under m_dir and builds a Tdatalar or JobConnection from it with
 * ScriptedMessages collecting warnings and errors. It then checks both the object's state and the
 * server's rows through TestDatabase.
 */
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/jobconnection.h"
#include "inifiles.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ten views Tdatalar offers, so a test can check that all of them are open or all are closed.
QList<DataTable *> allViews(const Tdatalar &d)
{
    return {d.gruptable(),    d.guntable(),        d.cihaztable(),  d.kapitable(),      d.personeltable(),
            d.harekettable(), d.giriscikistable(), d.sirkettable(), d.departmantable(), d.bolumtable()};
}

// A view of one window's own, following the day types as the rules window's
// does.
std::unique_ptr<DataTable> rulesView(Tdatalar &d)
{
    // The view is built over gun_detay's definition on d's connection and follows guntable through
    // gun_id. The caller owns it and hands it to keepOpen.
    auto rules = std::make_unique<DataTable>(*findTable(systemTables(), QStringLiteral("gun_detay")), d.baglanti());
    rules->setMaster(d.guntable(), QStringLiteral("gun_id"));
    return rules;
}

// Two persons, three earlier visits and a movement left over from a run.
void addHistory(const TestDatabase &db)
{
    db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) values "
            "(1, '0000000042', 'Ayşe', 'Kaya'), (2, '0000000007', 'Ali', 'Şahin')");
    db.exec("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, giris_izin) values "
            "(1, '0000000042', '2026-12-10', '10:00:00', 1), (1, '0000000042', '2026-12-11', '11:00:00', 1), "
            "(2, '0000000007', '2026-12-11', '09:30:00', 1)");
    // The leftover movement shows whether a start emptied hareketler: 0 rows afterwards means it
    // did, 1 means it did not.
    db.exec("insert into hareketler (kartno, tarih, saat) values ('0000000042', '2026-12-11', '11:00:05')");
}

} // namespace

class TestDatalar : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; each writes its settings file somewhere below this folder.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void defaultsWithoutSettingsFile()
    {
        // The path lies in a folder that does not exist, so no settings file is read at all.
        const IniFile none(m_dir.filePath(QStringLiteral("absent/nimbora.ini")));
        ScriptedMessages messages;
        Tdatalar datalar(none, messages);
        // With no file, every switch and login field falls back to its built-in default.
        QCOMPARE(datalar.kotaasimi(), 0);
        QCOMPARE(datalar.ekcikissaat(), 20);
        QCOMPARE(datalar.izinsizlerikaydet(), false);
        const QSqlDatabase db = datalar.baglanti();
        QCOMPARE(db.hostName(), QStringLiteral("localhost"));
        QCOMPARE(db.userName(), QStringLiteral("root"));
        QCOMPARE(db.databaseName(), QStringLiteral("nimbora"));
        QCOMPARE(db.password(), QStringLiteral("jqx"));
        QCOMPARE(db.port(), 3306);
    }

    void tooLargeSettingsFileIsNamedAndReadsAsDefaults()
    {
        // The padding alone is IniFile::maxSize bytes, so the file is over the limit and is read
        // as empty. ekcikissaat=5 is therefore ignored and 20 comes back.
        const IniFile ini(settingsFileWith(m_dir, "[ayarlar]\nekcikissaat=5\n" + QByteArray(IniFile::maxSize, ';')));
        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        QVERIFY(ini.readError().contains(ini.path()));
        // The read error reaches the messages as a single warning.
        QCOMPARE(messages.warnings, QStringList{"UYARI|" + ini.readError()});
        QCOMPARE(datalar.ekcikissaat(), 20);
    }

    void onlyOneTurnsIzinsizlerikaydetOn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        // Only the exact text "1" switches it on; "yes", "true", "2" and an empty value all read
        // as off.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyOneTurnsIzinsizlerikaydetOn()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        const TestDatabase db;
        // kotaasimi and ekcikissaat sit beside the tested line to show that the rest of the
        // section is still read whatever that value is.
        const IniFile ini(
            db.writeIni(m_dir, "[ayarlar]\nizinsizlerikaydet=" + value + "\nkotaasimi=1\nekcikissaat=15"));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        QCOMPARE(datalar.izinsizlerikaydet(), on);
        QCOMPARE(datalar.kotaasimi(), 1);
        QCOMPARE(datalar.ekcikissaat(), 15);
    }

    void startEmptiesTheMovementLogOnly()
    {
        const TestDatabase db;
        addHistory(db);
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        for (DataTable *view : allViews(datalar))
            QVERIFY2(view->isOpen(), qPrintable(view->tableName()));
        // Starting emptied hareketler on the server and in its view, and left the three earlier
        // visits in personel_giriscikis.
        QCOMPARE(db.scalar("select count(*) from hareketler").toInt(), 0);
        QCOMPARE(datalar.harekettable()->rowCount(), 0);
        QCOMPARE(db.scalar("select count(*) from personel_giriscikis").toInt(), 3);
        QVERIFY(messages.errors.isEmpty());
    }

    void nonIntegerSwitchStopsBeforeConnecting_data()
    {
        QTest::addColumn<QString>("line");
        // Words and decimals are both refused for integer switches.
        QTest::newRow("ekcikissaat") << "ekcikissaat=yirmi";
        QTest::newRow("kotaasimi") << "kotaasimi=1.5";
    }
    void nonIntegerSwitchStopsBeforeConnecting()
    {
        QFETCH(QString, line);
        const TestDatabase db;
        addHistory(db);
        const IniFile ini(db.writeIni(m_dir, "[ayarlar]\n" + line));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        // The bad value stops the start before any connection, so hareketler keeps its one row.
        QVERIFY(!datalar.isConnected());
        QCOMPARE(messages.errors.size(), 1);
        // section('=', 1) takes the value after '=', and the single error must quote it.
        QVERIFY2(messages.errors.first().contains(line.section('=', 1)), qPrintable(messages.errors.first()));
        QCOMPARE(db.scalar("select count(*) from hareketler").toInt(), 1);
    }

    // A number out of its range is named and gives way to the default; the
    // program starts on it. A line out of range stops the start.
    void outOfRangeSettingsAreNamedAndReadAsDefaults()
    {
        const TestDatabase db;
        // Three out-of-range numbers: ekcikissaat=5000, kotaasimi=7 and aktarilacakgun=-400.
        const IniFile ini(
            db.writeIni(m_dir, "[ayarlar]\nekcikissaat=5000\nkotaasimi=7\n[personelesitle]\naktarilacakgun=-400"));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        QCOMPARE(datalar.ekcikissaat(), 20);
        QCOMPARE(datalar.kotaasimi(), 0);
        const QStringList problems = datalar.settingProblems();
        // One problem per number. The expected list starts with kotaasimi, so its order is not the
        // file's line order.
        QCOMPARE(problems.size(), 3);
        QVERIFY2(problems.at(0).contains("'7'") && problems.at(0).contains("0 ile 1")
                     && problems.at(0).contains("Varsayılan 0"),
                 qPrintable(problems.at(0)));
        QVERIFY2(problems.at(2).contains("aktarilacakgun") && problems.at(2).contains("1 ile 31"),
                 qPrintable(problems.at(2)));
        // Every problem goes into one warning, joined by newlines.
        QCOMPARE(messages.warnings, QStringList{"UYARI|" + problems.join('\n')});
    }

    void lineOutOfRangeStopsBeforeConnecting()
    {
        const TestDatabase db;
        const IniFile ini(db.writeIni(m_dir, "[ayarlar]\nhat=0"));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY(!datalar.isConnected());
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.first().contains("1 ile 32767"), qPrintable(messages.errors.first()));
    }

    void failedConnectionLeavesEveryViewClosed()
    {
        const TestDatabase db;
        addHistory(db);
        QString ini = db.writeIni(m_dir);
        // Overwrites the login password in the written file with a wrong one, so the server
        // refuses the login.
        IniFile(ini).write("login", "password", "yanlış");
        ScriptedMessages messages;
        Tdatalar datalar{IniFile(ini), messages};
        // The window's own view is registered before the failed connection; it must stay closed
        // like the others.
        const std::unique_ptr<DataTable> own = rulesView(datalar);
        datalar.keepOpen(own.get());
        QVERIFY(!datalar.isConnected());
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.first().contains("Access denied"), qPrintable(messages.errors.first()));
        for (DataTable *view : allViews(datalar))
            QVERIFY(!view->isOpen());
        QVERIFY(!own->isOpen());
        // The start failed before emptying anything, so the leftover movement is still there.
        QCOMPARE(db.scalar("select count(*) from hareketler").toInt(), 1);
    }

    // Several hosts: the first that answers serves, a host may bring its own
    // port, and a lost connection tries the host after the one it used first.
    void serverListOpensOnTheFirstHostThatAnswers_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("opens");
        // The first host never answers, the space after the comma is tolerated, and the second
        // host carries the live port.
        QTest::newRow("dead host first") << "127.0.0.2:1, %1:%2" << true;
        // A host's own port wins over the wrong default port.
        QTest::newRow("own port, wrong default") << "%1:%2" << true;
        QTest::newRow("no host answers") << "127.0.0.2:1,127.0.0.3:1" << false;
    }
    void serverListOpensOnTheFirstHostThatAnswers()
    {
        QFETCH(QString, server);
        QFETCH(bool, opens);
        const TestDatabase db;
        ConnectionSettings login = db.settings();
        // Fills the row's placeholders with the live host and port, then sets the default port to
        // 1, so only a port written next to a host can reach the server.
        login.server = server.arg(login.server).arg(login.port);
        const int livePort = login.port;
        login.port = 1;
        DoorConnection door(login);
        QCOMPARE(door.open().isEmpty(), opens);
        if (!opens)
            return;
        // The open connection reports the live port, not the default of 1.
        QCOMPARE(door.baglanti().port(), livePort);

        // markLost drops the link; reconnect must open again on the host that answers, with its
        // own port.
        door.markLost(QStringLiteral("test"));
        QVERIFY(!door.isConnected());
        QCOMPARE(door.reconnect(), QString());
        QVERIFY(door.isConnected());
        QCOMPARE(door.baglanti().port(), livePort);
    }

    void viewThatCannotOpenStopsTheStart()
    {
        const TestDatabase db;
        addHistory(db);
        // Removes a column that the kapilar view needs, so opening that view fails during the
        // start.
        db.exec("alter table kapilar drop column cikis_cihaz_id");
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY(!datalar.isReady());
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.first().contains("cikis_cihaz_id"), qPrintable(messages.errors.first()));
        // After the failure guntable is open while cihaztable and personeltable are not.
        // hareketler keeps its row, so the movement log is not emptied by a failed start.
        QVERIFY(datalar.guntable()->isOpen());
        QVERIFY(!datalar.cihaztable()->isOpen());
        QVERIFY(!datalar.personeltable()->isOpen());
        QCOMPARE(db.scalar("select count(*) from hareketler").toInt(), 1);
    }

    void extraColumnsDoNoHarm()
    {
        const TestDatabase db;
        addHistory(db);
        // One column is added in front and one at the end; the view reads fields by name, so the
        // shift changes nothing it reads.
        db.exec("alter table personel_kartlari add column sicilno varchar(10) first, add column notlar text");
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        QCOMPARE(datalar.personeltable()->rowCount(), 2);
        QCOMPARE(datalar.personeltable()->currentValue("adi").toString(), QStringLiteral("Ali"));
    }

    void detailViewsFollowTheirMaster()
    {
        const TestDatabase db;
        addHistory(db);
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        DataTable *persons = datalar.personeltable();
        DataTable *visits = datalar.giriscikistable();
        // The model testers check, while the master moves, that the models' signals and row counts
        // stay consistent.
        const QAbstractItemModelTester personsTester(persons, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QAbstractItemModelTester visitsTester(visits, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Selecting Ayşe shows her two visits, with the 10:00 one first.
        persons->setCurrentRow(persons->findRow("kartno", "0000000042"));
        QCOMPARE(visits->rowCount(), 2);
        QCOMPARE(visits->value(0, "giris_saat").toTime(), QTime(10, 0));
        QCOMPARE(visits->value(1, "giris_saat").toTime(), QTime(11, 0));

        persons->setCurrentRow(persons->findRow("kartno", "0000000007"));
        QCOMPARE(visits->rowCount(), 1);
        // Only kartno and tarih are given; the saved row gets personel_id 2 from the current
        // master row.
        QVERIFY(visits->appendRow({{"kartno", "0000000007"}, {"tarih", QDate(2026, 12, 12)}}));
        QCOMPARE(db.scalar("select personel_id from personel_giriscikis where tarih='2026-12-12'").toInt(), 2);
        // The new row's id is read back after the insert.
        QVERIFY(visits->currentValue("id").toLongLong() > 0);
    }

    void detailOfAnEmptyMasterIsEmpty()
    {
        const TestDatabase db;
        // A visit with personel_id 0 but no persons: the master has no current row (-1), and the
        // detail must not show the row with 0.
        db.exec("insert into personel_giriscikis (personel_id, tarih) values (0, '2026-12-01')");
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        QVERIFY(datalar.isReady());
        QCOMPARE(datalar.personeltable()->currentRow(), -1);
        QCOMPARE(datalar.giriscikistable()->rowCount(), 0);
    }

    void appendingAMovementDoesNotRereadTheView()
    {
        const TestDatabase db;
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        const Tdatalar datalar(ini, messages);
        MovementLogView *movements = datalar.harekettable();
        const QAbstractItemModelTester tester(movements, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Each call inserts a row on the server and then hands the view the same values with the
        // new id through appendStored, without rereading.
        const auto store = [&](quint32 card, const QString &isim) {
            db.exec(
                QStringLiteral("insert into hareketler (kartno, isim, tarih, saat) values ('%1', '%2', '2026-12-12', "
                               "'10:05:31')")
                    .arg(kartMetni(card), isim));
            StoredRead read;
            read.rows.movement.cardNumber = card;
            read.rows.movement.name = isim;
            read.rows.movement.date = QDate(2026, 12, 12);
            read.rows.movement.time = QTime(10, 5, 31);
            read.movementId = db.scalar("select max(id) from hareketler").toLongLong();
            movements->appendStored(read);
        };
        store(42, "Şükran Öztürk");
        // A row from elsewhere is added on the server between the two stores; the view does not
        // show it until select.
        db.exec("insert into hareketler (kartno, tarih) values ('elsewhere', '2026-12-12')");
        store(43, "");

        QCOMPARE(movements->rowCount(), 2);
        // The current row moves to the row added last.
        QCOMPARE(movements->currentRow(), 1);
        QCOMPARE(movements->value(0, "isim").toString(), QStringLiteral("Şükran Öztürk"));
        QVERIFY(movements->value(1, "id").toLongLong() > movements->value(0, "id").toLongLong());

        // Read again, the log holds what the server has; later rows join the rows read.
        QVERIFY(movements->select());
        // select brings in the row from elsewhere, giving three rows.
        QCOMPARE(movements->rowCount(), 3);
        // A store after select appends after the rows read, as row 3.
        store(44, "");
        QCOMPARE(movements->rowCount(), 4);
        QCOMPARE(movements->value(3, "kartno").toString(), QStringLiteral("0000000044"));
        // The movement log refuses appendRow, and its cells are not editable.
        QVERIFY(!movements->appendRow({{"kartno", "0000000045"}}));
        QVERIFY(!(movements->flags(movements->index(3, 0)) & Qt::ItemIsEditable));
    }

    // A window's own view opens as it is kept, reads anew on the session a
    // reconnection brings, and is forgotten once the window deletes it.
    void windowViewReopensWithTheConnection()
    {
        const TestDatabase db;
        db.exec("insert into gun (id, aciklama) values (1, 'Hafta İçi')");
        // One gun_detay row for day type 1, so the own view starts with one row.
        db.exec("insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values (1, 1, '08:00', '12:00', "
                "'00:15', 3)");
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        std::unique_ptr<DataTable> own = rulesView(datalar);
        datalar.keepOpen(own.get());
        QVERIFY(own->isOpen());
        QCOMPARE(own->rowCount(), 1);

        // A second row is added while the session is lost; the reconnect must reread the kept
        // view, which then shows two.
        db.exec("insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values (1, 2, '13:00', '17:00', "
                "'00:20', 2)");
        datalar.markLost(QStringLiteral("test"));
        QCOMPARE(datalar.reconnect(), QString());
        QCOMPARE(own->rowCount(), 2);

        // The view is deleted before the next reconnect; the reconnect must still succeed with no
        // errors.
        own.reset();
        datalar.markLost(QStringLiteral("test"));
        QCOMPARE(datalar.reconnect(), QString());
        QVERIFY(datalar.isConnected());
        QVERIFY(messages.errors.isEmpty());
    }

    // A PC that serves the doors only opens no view of a window's, not even
    // after a reconnection.
    void doorsOnlyLeavesWindowViewsClosed()
    {
        const TestDatabase db;
        addHistory(db);
        // yalnizkapi=1 makes this PC serve the doors only.
        const IniFile ini(db.writeIni(m_dir, "[ayarlar]\nyalnizkapi=1\n"));
        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join('\n')));
        const std::unique_ptr<DataTable> own = rulesView(datalar);
        datalar.keepOpen(own.get());
        // Even a kept window view stays closed.
        QVERIFY(!own->isOpen());
        // The start still empties hareketler.
        QCOMPARE(db.scalar("select count(*) from hareketler").toInt(), 0);
        datalar.markLost(QStringLiteral("test"));
        QCOMPARE(datalar.reconnect(), QString());
        // After the reconnect the kept view and personeltable both remain closed.
        QVERIFY(!own->isOpen());
        QVERIFY(!datalar.personeltable()->isOpen());
    }

    // A job beside the running program connects with the program's settings
    // and leaves the program's movement log as it is.
    void jobConnectionKeepsTheMovementLog()
    {
        const TestDatabase db;
        addHistory(db);
        // The ekcikissaat line shows that the job reads the same settings file into its road
        // settings.
        const IniFile ini(db.writeIni(m_dir, "[ayarlar]\nekcikissaat=35\n"));
        ScriptedMessages messages;
        const JobConnection job(ini, messages);
        QVERIFY2(job.isReady(), qPrintable(messages.errors.join('\n')));
        QCOMPARE(job.settings().road.ekcikissaat, 35);
        QSqlQuery query(job.baglanti());
        // The job does not empty hareketler, so the leftover movement is still counted.
        QVERIFY(query.exec("select count(*) from hareketler") && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    // A job whose settings stop the start, or whose server is away, says why
    // and is not ready.
    void jobConnectionRefusal_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("serverAway");
        QTest::addColumn<QString>("error");
        // A word for kotaasimi stops the job, and its one error names the setting.
        QTest::newRow("no number") << "[ayarlar]\nkotaasimi=iki\n" << false << "kotaasimi";
        // The expected text is empty and contains("") is always true, so this row checks only that
        // exactly one error came.
        QTest::newRow("no server") << QString() << true << "";
    }
    void jobConnectionRefusal()
    {
        QFETCH(QString, settings);
        QFETCH(bool, serverAway);
        QFETCH(QString, error);
        const TestDatabase db;
        const QString path = db.writeIni(m_dir, settings);
        if (serverAway) {
            // Replaces the whole file with a login on port 1 of the local host, where no server
            // answers.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[login]\nserver=127.0.0.1\nport=1\n");
        }
        const IniFile ini(path);
        ScriptedMessages messages;
        const JobConnection job(ini, messages);
        QVERIFY(!job.isReady());
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.constFirst().contains(error), qPrintable(messages.errors.constFirst()));
    }

    void requiredColumnIsRefused()
    {
        const TestDatabase db;
        const IniFile ini(db.writeIni(m_dir));
        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        const std::unique_ptr<DataTable> own = rulesView(datalar);
        DataTable *rules = own.get();
        datalar.keepOpen(rules);
        // A day type is added and guntable reopened, so the rules view follows a master row with
        // id 1.
        db.exec("insert into gun (id, aciklama) values (1, 'Hafta İçi')");
        QVERIFY(datalar.guntable()->open());
        // A row without sure is refused; the error names Süre and no row is left behind.
        QVERIFY(!rules->appendRow({{"tip", 1}, {"basla", QTime(8, 0)}, {"bitis", QTime(12, 0)}, {"giris_sayisi", 3}}));
        QVERIFY2(rules->lastError().text().contains("Süre"), qPrintable(rules->lastError().text()));
        QCOMPARE(rules->rowCount(), 0);
        QVERIFY(rules->appendRow({{"tip", 1},
                                  {"basla", QTime(8, 0)},
                                  {"bitis", QTime(12, 0)},
                                  {"sure", QTime(0, 15)},
                                  {"giris_sayisi", 3}}));
        // The accepted row got gun_id 1 from guntable's current row.
        QCOMPARE(db.scalar("select gun_id from gun_detay").toInt(), 1);
        // The view shows the time in sure as hours and minutes, 00:15.
        QCOMPARE(rules->data(rules->index(0, rules->fieldIndex("sure"))).toString(), QStringLiteral("00:15"));
    }
};

QTEST_GUILESS_MAIN(TestDatalar)
#include "tst_datalar.moc"
