/*
 * Drives the admin command-line tool through admin(), which returns its exit code, standard output
 * and standard error. It runs against TestDatabase servers and settings files written into one
 * temporary directory. The cases cover creating and checking databases, printing the change
 * history, writing single settings from arguments or standard input, checking the settings file's
 * permissions, making database accounts, and matching the README's settings table to the tool's
 * own output. Each case checks an exit code and a part of the printed text.
 */
#include "adminrun.h"
#include "testdatabase.h"

#include "data/inifile.h"
#include "data/settings.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT

private:
    // Shared by every case; cases reuse file names in it, so each case writes its file afresh
    // before running the tool.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initCreatesTheDatabaseAndCheckFindsItComplete()
    {
        const TestDatabase server{QStringList()};
        // The settings name a second database, the server's name with _pdks appended, under
        // personelesitle.
        const QString ini = server.writeIni(m_dir,
                                            "[personelesitle]\nserver=" + server.settings().server
                                                + "\nport=" + QString::number(server.settings().port) + "\npassword="
                                                + server.settings().password + "\ndatabase=" + server.name() + "_pdks");
        const QStringList withIni{"--ini", ini};

        AdminRun run = admin(withIni + QStringList{"init-db", "--demo"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(server.scalar("select count(*) from personel_kartlari").toInt(), 20);
        // A second init-db --demo must succeed without adding the 20 demo cards again.
        run = admin(withIni + QStringList{"init-db", "--demo"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(server.scalar("select count(*) from personel_kartlari").toInt(), 20);
        QCOMPARE(admin(withIni + QStringList{"check-db"}).exitCode, 0);

        QCOMPARE(admin(withIni + QStringList{"init-db", "--pdks", "--demo"}).exitCode, 0);
        QCOMPARE(admin(withIni + QStringList{"check-db", "--pdks"}).exitCode, 0);
        // Drops the database that the --pdks runs made, so that it is not left on the server.
        server.exec("drop database `" + server.name() + "_pdks`");

        QFile file(ini);
        QVERIFY(file.open(QIODevice::Append));
        // 2000 lies outside 0 to 1440, so check-db must fail and name both the key and the range.
        // The key stays in the file, so the check-db below fails for it too; that case looks only
        // for the schema's names.
        file.write("\n[ayarlar]\nekcikissaat=2000\n");
        file.close();
        run = admin(withIni + QStringList{"check-db"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("ekcikissaat") && run.err.contains("0 ile 1440"), qPrintable(run.err));

        server.exec("alter table mola drop column bitis");
        server.exec("drop index personel_giriscikis_hat_okuma on personel_giriscikis");
        server.exec("alter table personel_giriscikis drop column okuma_no");
        server.exec("drop trigger gun_degisiklik_sil");
        // Each removed column and the dropped trigger must be named, with columns given as
        // table.column.
        run = admin(withIni + QStringList{"check-db"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("mola.bitis"), qPrintable(run.err));
        QVERIFY2(run.err.contains("gun_degisiklik_sil"), qPrintable(run.err));
        QVERIFY2(run.err.contains("personel_giriscikis.okuma_no"), qPrintable(run.err));
    }

    void failuresHaveClearMessagesAndCodes()
    {
        const QString ini = m_dir.filePath("wrong.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Port 1 on the local machine, where the connection is expected to fail.
        file.write("[login]\nserver=127.0.0.1\nport=1\n");
        file.close();
        const AdminRun unreachable = admin({"--ini", ini, "check-db"});
        QCOMPARE(unreachable.exitCode, 1);
        QVERIFY2(unreachable.err.contains("bağlanılamadı"), qPrintable(unreachable.err));

        // An unknown command and no command at all both end with exit code 2.
        QCOMPARE(admin({"--ini", ini, "drop-everything"}).exitCode, 2);
        const AdminRun bare = admin({"--ini", ini});
        QCOMPARE(bare.exitCode, 2);
        QVERIFY2(bare.err.contains("settings"), qPrintable(bare.err));
    }

    void historyPrintsTheChangesNewestFirst()
    {
        const TestDatabase db;
        const QString ini = db.writeIni(m_dir);
        // Two cards, then a raise for both; --cards keeps the second card's changes out of the
        // output.
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi, saatucreti_1) values "
                "(1, '0000000001', 'Ayşe', 'Kaya', 100), (2, '0000000002', 'Can', 'Er', 90)");
        db.exec("update personel_kartlari set saatucreti_1=saatucreti_1+10");
        // Today's date is used for both ends, so the range holds the changes just made.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const AdminRun run = admin({"--ini", ini, "history", "--from", today, "--to", today, "--cards", "0000000001"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // A header and three rows: the newest row is the raise, and the last row holds kartno
        // going from empty to the card number.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(0).startsWith("Zaman\tTablo\t"), qPrintable(lines.at(0)));
        const QStringList newest = lines.at(1).split(u'\t');
        // The columns after the time are the table, the row id, the card, the name, the field, the
        // old value and the new value.
        QCOMPARE(newest.mid(1, 7),
                 (QStringList{"personel_kartlari", "1", "0000000001", "Ayşe Kaya", "saatucreti_1", "100", "110"}));
        QCOMPARE(lines.at(3).split(u'\t').mid(5, 3), (QStringList{"kartno", "", "0000000001"}));
    }

    void historyRefusesBadDays_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("message");
        // Month 13, a missing end and an end before the start; each message names what is wrong.
        QTest::newRow("not a day") << QStringList{"--from", "2026-13-01", "--to", "2026-12-31"} << "--from";
        QTest::newRow("missing") << QStringList{"--from", "2026-12-01"} << "--to";
        QTest::newRow("backwards") << QStringList{"--from", "2026-12-02", "--to", "2026-12-01"} << "Bitiş tarihi";
    }
    void historyRefusesBadDays()
    {
        QFETCH(QStringList, days);
        QFETCH(QString, message);
        // none.ini is never written, yet the tool must stop at the days with exit code 1.
        const AdminRun run = admin(QStringList{"--ini", m_dir.filePath("none.ini"), "history"} + days);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    void setWritesOneKeyAndKeepsTheRestOfTheFile()
    {
        const QString ini = m_dir.filePath("set.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; elle düzenlenir\n[LOGIN]\nServer=eski\nuser=ik\n\n[ayarlar]\ncomport=3\n");
        file.close();

        // Section and key match whatever their case, so server replaces the Server line of [LOGIN]
        // and is written in lower case.
        AdminRun run = admin({"--ini", ini, "set", "login", "server", "127.0.0.1"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // A key the section lacks is added at the section's end, before its blank line; the value
        // is written as given, with its =, ; and space.
        run = admin({"--ini", ini, "set", "Login", "PASSWORD", "a=b;c d"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The comment, the other keys and the other section must come out unchanged.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 "; elle düzenlenir\n[LOGIN]\nserver=127.0.0.1\nuser=ik\npassword=a=b;c d\n\n[ayarlar]\ncomport=3\n");
    }

    // A password typed on the command line is shown to every user of the
    // machine: "-" takes it from standard input.
    void setReadsAValueFromStandardInput_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written");
        QTest::newRow("one line") << QByteArray("a=b; c'd\n") << 0 << "a=b; c'd";
        QTest::newRow("no line break") << QByteArray("gizli") << 0 << "gizli";
        QTest::newRow("only the first line") << QByteArray("ilk\nikinci\n") << 0 << "ilk";
        // Empty input is refused with exit code 2 and leaves the old password in place.
        QTest::newRow("no input") << QByteArray() << 2 << "eski";
    }
    void setReadsAValueFromStandardInput()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        const QString ini = m_dir.filePath("stdin.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[login]\npassword=eski\n");
        file.close();

        // The second argument of admin is fed to the tool's standard input.
        const AdminRun run = admin({"--ini", ini, "set", "login", "password", "-"}, input);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QCOMPARE(IniFile(ini).read(Settings::login.password), written);
    }

    void checkNamesASettingsFileOthersMayRead()
    {
        const TestDatabase db;
        const QString ini = db.writeIni(m_dir);
        // Group read access is enough for check-db to fail and print the chmod command with the
        // file's path.
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        AdminRun run = admin({"--ini", ini, "check-db"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("chmod 600 " + ini), qPrintable(run.err));

        // Read and write for the owner only lets the check pass without the chmod hint.
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
        run = admin({"--ini", ini, "check-db"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(!run.err.contains("chmod"), qPrintable(run.err));
    }

    // The accounts' rights are the door's and the office's own; here, that
    // the command makes them with the passwords it reads, and refuses to
    // make one without.
    void initMakesTheAccountsWithPasswordsFromStandardInput()
    {
        const TestDatabase db;
        const QString ini = db.writeIni(m_dir);
        // The user names carry the test database's name, so they differ from one test database to
        // the next.
        const QString door = "k_" + db.name();
        const QString office = "o_" + db.name();
        const QStringList command{"--ini",         ini,    "init-db",         "--accounts",         "--door-user", door,
                                  "--office-user", office, "--account-hosts", "127.0.0.1,localhost"};
        // Only the door's password is given: the run must fail with exit code 2, name the office
        // user and make neither account.
        AdminRun run = admin(command, "kapi-1\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(office), qPrintable(run.err));
        QCOMPARE(db.scalar("select count(*) from mysql.user where user in ('" + door + "', '" + office + "')").toInt(),
                 0);

        run = admin(command, "kapi-1\nofis-2\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        for (const auto &[user, password] :
             {std::pair{door, QString("kapi-1")}, std::pair{office, QString("ofis-2")}}) {
            // Each account must log in with its own password, on a connection of its own.
            ConnectionSettings login = db.settings();
            login.user = user;
            login.password = password;
            QSqlDatabase connection = QSqlDatabase::addDatabase("QMYSQL", "account");
            login.applyTo(connection);
            QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
            // The handle is released before removeDatabase, which warns about a connection still
            // in use; the name is then free for the next account.
            connection.close();
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase("account");
        }
        // Both accounts are dropped at each host given in --account-hosts.
        for (const QString &host : {"127.0.0.1", "localhost"})
            db.exec("drop user '" + door + "'@'" + host + "', '" + office + "'@'" + host + "'");
    }

    void setRefusesWhatItCannotWrite_data()
    {
        // "FILE" stands for a settings file that the refusal must leave as it is.
        QTest::addColumn<QString>("iniPath");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A misspelt key and an unknown section are both refused as unknown settings.
        QTest::newRow("unknown key") << "FILE" << QStringList{"set", "login", "pasword", "x"} << 2 << "Bilinmeyen ayar";
        QTest::newRow("unknown section") << "FILE" << QStringList{"set", "giris", "server", "x"} << 2
                                         << "Bilinmeyen ayar";
        // Without a value, the usage line is printed.
        QTest::newRow("value missing") << "FILE" << QStringList{"set", "login", "server"} << 2
                                       << "set BÖLÜM ANAHTAR DEĞER";
        // The "--" makes -400 a value rather than an option, so the range check is what refuses
        // it.
        QTest::newRow("day out of range")
            << "FILE" << QStringList{"set", "personelesitle", "aktarilacakgun", "--", "-400"} << 2 << "1 ile 31";
        QTest::newRow("line not a number")
            << "FILE" << QStringList{"set", "ayarlar", "hat", "iki"} << 2 << "1 ile 32767";
        QTest::newRow("port out of range")
            << "FILE" << QStringList{"set", "login", "port", "70000"} << 2 << "1 ile 65535";
        // The settings path runs through the written file as if it were a folder, so writing fails
        // with exit code 1.
        QTest::newRow("folder is a file")
            << "FILE/nimbora.ini" << QStringList{"set", "login", "server", "x"} << 1 << "yazılamadı";
    }
    void setRefusesWhatItCannotWrite()
    {
        QFETCH(QString, iniPath);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString ini = m_dir.filePath("refused.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[login]\nserver=db\n");
        file.close();

        // replace changes only this row's copy of the path.
        const AdminRun run = admin(QStringList{"--ini", iniPath.replace("FILE", ini)} + arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file stays byte for byte as written in every row.
        QCOMPARE(file.readAll(), "[login]\nserver=db\n");
    }

    void readmeHoldsTheSettingsTableItPrints()
    {
        QFile file(QStringLiteral(README_PATH));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // The table runs from this header line to the first empty line after it.
        const qsizetype header = lines.indexOf(QStringLiteral("| section | key | default | meaning |"));
        QVERIFY(header >= 0);
        const qsizetype blank = lines.indexOf(QString(), header);
        QVERIFY(blank > header);

        const AdminRun run = admin({"settings"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.endsWith(u'\n'));
        // chopped(1) drops the final newline, so the split ends without an empty line and matches
        // the README lines one for one.
        QCOMPARE(lines.mid(header, blank - header), run.out.chopped(1).split(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
