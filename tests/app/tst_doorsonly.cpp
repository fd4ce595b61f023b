// A line PC that serves the doors only, logged in with the door account and
// nothing more.

#include "app/anaform.h"
#include "app/movementlist.h"
#include "app/program.h"
#include "data/datalar.h"
#include "data/sqlscript.h"
#include "deductions/gunlukdurumform.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "linefixture.h"
#include "scriptedmessages.h"
#include "terminal/frames.h"
#include "testaccounts.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// A statement as account, on a connection of its own; the server's refusal,
// or empty when it ran.
QString refusal(const ConnectionSettings &account, const QString &statement)
{
    // failure stays empty only when both the login and the statement succeed. Login failures get a
    // "login: " prefix so the caller can tell them from refusals.
    QString failure;
    {
        // A named connection leaves the default connection untouched.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("as-account"));
        account.applyTo(connection);
        if (!connection.open()) {
            failure = QStringLiteral("login: ") + connection.lastError().text();
        } else {
            QSqlQuery query(connection);
            if (!query.exec(statement))
                failure = query.lastError().text();
        }
    }
    // The inner block has ended, destroying the connection and query handles; removeDatabase needs
    // that to free the connection without Qt reporting it still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("as-account"));
    return failure;
}

} // namespace

class TestDoorsOnly : public QObject
{
    Q_OBJECT

private:
    // Made by the first row of eachAccountHasTheRightsOfItsWork and shared by all later rows, so
    // the database and accounts are created once.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestAccounts> m_accounts;

private Q_SLOTS:
    void cleanupTestCase()
    {
        // The accounts are released before the database they were made in.
        m_accounts.reset();
        m_db.reset();
    }

    // A whole Program runs on a doors-only ini as the door account. Reads are stored and shown and
    // the daily status works, while the office commands, their forms and the Personel tool stay
    // unavailable.
    void theDoorsRunOnTheDoorAccountAlone()
    {
        TestDatabase db;
        for (const QString &statement : splitSqlScript(lineFixtureRows()))
            db.exec(statement);
        const TestAccounts accounts(db);
        QTemporaryDir dir;
        const ConnectionSettings door = TestAccounts::login(db, accounts.door);
        const QString ini = dir.filePath("nimbora.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The numeric port takes its own arg; user, password and database fill %3 to %5 in one
        // call.
        file.write(QStringLiteral("[login]\nserver=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\n"
                                  "[ayarlar]\nyalnizkapi=1\n")
                       .arg(door.server)
                       .arg(door.port)
                       .arg(door.user, door.password, door.database)
                       .toUtf8());
        file.close();
        QVERIFY(QDir(dir.path()).mkdir("root"));
        QFile page(dir.filePath("root/index.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        // Left readable by others, as a hand-made file may be.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

        ScriptedMessages messages;
        FixedClock clock(QDateTime(LineFixture::day, QTime(9, 0)));
        FakeSerialLine *port = nullptr;
        // The factory records the line it makes, so port stays null until the program creates it;
        // hence the wait below.
        Program program(
            dir.path(), messages,
            [&port] {
                auto made = std::make_unique<FakeSerialLine>();
                port = made.get();
                return made;
            },
            clock);
        QVERIFY2(program.datalar()->isReady(), qPrintable(messages.errors.join(u'\n')));
        // Because group and others can read the ini, the program keeps a standing warning naming
        // chmod 600 with the ini's path.
        QVERIFY(program.errors().standingWarning().contains(QStringLiteral("chmod 600 ") + ini));

        program.anaform().show();
        // The line lives on another thread, so each step runs there while this thread waits for
        // it. A blocking queued call to an object on this thread would deadlock.
        const auto onLine = [&port](auto step) { QMetaObject::invokeMethod(port, step, Qt::BlockingQueuedConnection); };
        QTRY_VERIFY(port != nullptr);
        // The announcement of three terminals is polled on the line's thread for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                bool heard = false;
                onLine([&] { heard = port->written.contains(hextotext(Frame::terminalCount(3))); });
                return heard;
            }(),
            10000);
        onLine([&] { port->feed(cardFrame(1, 123456)); });
        QTRY_COMPARE(db.scalar("select count(*) from personel_giriscikis").toInt(), 1);
        QCOMPARE(db.scalar("select kartno from hareketler").toString(), QStringLiteral("0000123456"));
        QTRY_COMPARE(program.anaform().movementList()->model()->rowCount(), 1);
        // The visit, opened and closed by the road, is the movement log's and
        // leaves no change in the history.
        onLine([&] { port->feed(cardFrame(2, 123456)); });
        // The exit on terminal 2 closes the visit, and degisiklikler gets no row for it.
        QTRY_COMPARE(db.scalar("select count(*) from personel_giriscikis where cikis_saat is not null").toInt(), 1);
        QCOMPARE(db.scalar("select count(*) from degisiklikler where tablo='personel_giriscikis'").toInt(), 0);

        CommandRegistry &commands = program.anaform().commands();
        commands.run(Command::GunlukDurum);
        QVERIFY(program.gunlukdurumform()->isVisible());
        // The daily status, opened through the command registry, counts the one visit.
        QTRY_COMPARE(program.gunlukdurumform()->ziyaretSayisi()->text(), QStringLiteral("1"));
        QVERIFY(commands.isAvailable(Command::KapiAyarlari));

        // The office commands are unavailable, and their forms were never created.
        for (const Command office : {Command::PersonelIslemleri, Command::ParametreAyarlari, Command::KesintiAktar,
                                     Command::PersonelEsitle, Command::AyrintiliRapor, Command::BolumTanimlari})
            QVERIFY(!commands.isAvailable(office));
        QVERIFY(!program.personelform() && !program.ayarlarform() && !program.kesintiaktarform());
        QAction *personel = nullptr;
        // Personel is found by its text on the standard toolbar. It must be there, disabled, with
        // the doors-only text in its tooltip.
        for (QAction *action : program.anaform().standardToolBar()->actions()) {
            if (action->text() == QStringLiteral("Personel"))
                personel = action;
        }
        QVERIFY(personel);
        QVERIFY(!personel->isEnabled());
        QVERIFY2(personel->toolTip().contains(QStringLiteral("yalnız kapılara")), qPrintable(personel->toolTip()));
        // No error was raised through messages during the run.
        QVERIFY2(messages.errors.isEmpty(), qPrintable(messages.errors.join(u'\n')));
    }

    // The office column picks the account, and allowed says whether the server must run the
    // statement. The door may read identifying columns and lock a card row, but may not read the
    // wage or select every column, and may delete terminal rows but not truncate the table. Only
    // office reads degisiklikler, and it may not write or empty it. Neither account may raise
    // kural_surumu directly, but office may update gun_detay. Office may not alter tables or
    // grant.
    void eachAccountHasTheRightsOfItsWork_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("door reads a name")
            << false << "select id, kartno, adi, soyadi, hesap_kod from personel_kartlari" << true;
        QTest::newRow("door reads a wage") << false << "select saatucreti_1 from personel_kartlari" << false;
        QTest::newRow("door reads every column") << false << "select * from personel_kartlari" << false;
        QTest::newRow("door locks a card")
            << false << "select id from personel_kartlari where kartno='1' for update" << true;
        QTest::newRow("door writes a person") << false << "update personel_kartlari set adi='x'" << false;
        QTest::newRow("door writes a rule") << false << "delete from gun_detay" << false;
        QTest::newRow("door reads results") << false << "select count(*) from hesapsonuc" << false;
        QTest::newRow("door empties terminals") << false << "delete from cihazlar where hat=9" << true;
        QTest::newRow("door drops terminals") << false << "truncate cihazlar" << false;
        QTest::newRow("door reads the history") << false << "select count(*) from degisiklikler" << false;
        QTest::newRow("office reads the history") << true << "select count(*) from degisiklikler" << true;
        QTest::newRow("office writes the history")
            << true << "insert into degisiklikler (zaman, tablo, alan) values (now(), 'plan', 'tarih')" << false;
        QTest::newRow("office empties the history") << true << "delete from degisiklikler" << false;
        QTest::newRow("door reads the rules' number") << false << "select surum from kural_surumu" << true;
        QTest::newRow("door raises the rules' number") << false << "update kural_surumu set surum = surum + 1" << false;
        QTest::newRow("office raises the rules' number") << true << "update kural_surumu set surum = surum + 1"
                                                         << false;
        QTest::newRow("office's rule change raises it")
            << true << "update gun_detay set giris_sayisi = giris_sayisi + 1" << true;
        QTest::newRow("office reads a wage") << true << "select saatucreti_1 from personel_kartlari" << true;
        QTest::newRow("office writes results") << true << "delete from hesapsonuc" << true;
        QTest::newRow("office changes a table") << true << "alter table grup add column x int" << false;
        QTest::newRow("office grants") << true << "grant select on grup to current_user" << false;
    }
    void eachAccountHasTheRightsOfItsWork()
    {
        QFETCH(bool, office);
        QFETCH(QString, statement);
        QFETCH(bool, allowed);
        // The first row builds the database and accounts; later rows reuse them.
        if (!m_db) {
            m_db = std::make_unique<TestDatabase>();
            m_accounts = std::make_unique<TestAccounts>(*m_db);
        }
        const QString failure =
            refusal(TestAccounts::login(*m_db, office ? m_accounts->office : m_accounts->door), statement);
        // A failed login fails the row with the server's text, instead of passing as an expected
        // refusal.
        QVERIFY2(!failure.startsWith(QStringLiteral("login")), qPrintable(failure));
        // Rows marked allowed must run without error; all others must be refused.
        QVERIFY2(failure.isEmpty() == allowed, qPrintable(failure));
    }
};

QTEST_MAIN(TestDoorsOnly)
#include "tst_doorsonly.moc"
