/*
 * Tests the Settings table of known entries together with IniFile: each entry's section, key and
 * default, the accepted range of whole-number entries and the refusal text for values outside it,
 * the problem list for a file, and how damaged, huge or unreadable files are read and written.
 * Files are made in a temporary folder through the shared settingsFileWith helper. Two cases walk
 * Settings::all(), so they cover every entry in the table without a row of their own. The garbage
 * cases read every entry, then write one key and check that the file's earlier bytes are still its
 * prefix.
 */
#include "data/inifile.h"
#include "data/settings.h"

#include "inifiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_dir;

    QString fileWith(const QByteArray &content) { return settingsFileWith(m_dir, content); }

private Q_SLOTS:
    void everyEntryReadsItsDefaultFromAnEmptyFileAndItsOwnValueFromAFull()
    {
        QByteArray full;
        // Each entry gets a value naming its own section and key, so ayarlar and comport give
        // v-ayarlar-comport and a value read from the wrong entry is caught; each entry writes its
        // own section header line, even when sections repeat.
        for (const Setting &s : Settings::all())
            full += '[' + s.section.toUtf8() + "]\n" + s.key.toUtf8() + "=v-" + s.section.toUtf8() + '-'
                + s.key.toUtf8() + '\n';
        // An empty file has no sections, so every entry must fall back to its default.
        const IniFile empty(fileWith(""));
        const IniFile filled(fileWith(full));
        for (const Setting &s : Settings::all()) {
            QCOMPARE(empty.read(s), s.defaultValue.toString());
            // The expected value is built with the % string builder in the same v-section-key form
            // written above.
            QCOMPARE(filled.read(s), u"v-" % s.section % u'-' % s.key);
        }
    }

    void wellKnownDefaults_data()
    {
        // Setting is used as a column type, so it must be registered as a Qt metatype.
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("kotaasimi") << Settings::kotaasimi << "ayarlar"
                                   << "kotaasimi"
                                   << "0";
        QTest::newRow("ekcikissaat") << Settings::ekcikissaat << "ayarlar"
                                     << "ekcikissaat"
                                     << "20";
        QTest::newRow("izinsizlerikaydet") << Settings::izinsizlerikaydet << "ayarlar"
                                           << "izinsizlerikaydet"
                                           << "0";
        QTest::newRow("comport") << Settings::comport << "ayarlar"
                                 << "comport"
                                 << "1";
        QTest::newRow("login server") << Settings::login.server << "login"
                                      << "server"
                                      << "localhost";
        QTest::newRow("login port") << Settings::login.port << "login"
                                    << "port"
                                    << "3306";
        QTest::newRow("login user") << Settings::login.user << "login"
                                    << "user"
                                    << "root";
        QTest::newRow("login password") << Settings::login.password << "login"
                                        << "password"
                                        << "jqx";
        QTest::newRow("login database") << Settings::login.database << "login"
                                        << "database"
                                        << "nimbora";
        // The TLS file entries of both sections default to an empty string.
        QTest::newRow("login ssl_ca") << Settings::login.sslCa << "login"
                                      << "ssl_ca" << QString();
        QTest::newRow("login ssl_cert") << Settings::login.sslCert << "login"
                                        << "ssl_cert" << QString();
        QTest::newRow("login ssl_key") << Settings::login.sslKey << "login"
                                       << "ssl_key" << QString();
        QTest::newRow("pdks ssl_ca") << Settings::personelesitle.sslCa << "personelesitle"
                                     << "ssl_ca" << QString();
        QTest::newRow("pdks ssl_cert") << Settings::personelesitle.sslCert << "personelesitle"
                                       << "ssl_cert" << QString();
        QTest::newRow("pdks ssl_key") << Settings::personelesitle.sslKey << "personelesitle"
                                      << "ssl_key" << QString();
        QTest::newRow("pdks user") << Settings::personelesitle.user << "personelesitle"
                                   << "user"
                                   << "root";
        QTest::newRow("pdks database") << Settings::personelesitle.database << "personelesitle"
                                       << "database"
                                       << "wqqaoflk_7176";
        QTest::newRow("bordroalani") << Settings::bordroalani << "personelesitle"
                                     << "bordroalani"
                                     << "199";
        QTest::newRow("aktarilacakgun") << Settings::aktarilacakgun << "personelesitle"
                                        << "aktarilacakgun"
                                        << "30";
    }

    void wellKnownDefaults()
    {
        QFETCH(Setting, setting);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(setting.section, section);
        QCOMPARE(setting.key, key);
        // A file that does not exist gives every entry its default, so the value read is the
        // default itself.
        QCOMPARE(IniFile(m_dir.filePath(QStringLiteral("absent.ini"))).read(setting), value);
    }

    void wholeNumbersKeepToTheirRange_data()
    {
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("range");
        // Blanks around the number are allowed; an accepted text has an empty range column,
        // meaning no refusal is expected.
        QTest::newRow("day in range") << Settings::aktarilacakgun << " 31 " << 31 << QString();
        // Text out of range, zero or not a number falls back to the default, 30, and the refusal
        // must contain the range text "1 ile 31".
        QTest::newRow("day far before") << Settings::aktarilacakgun << "-400" << 30 << "1 ile 31";
        QTest::newRow("day zero") << Settings::aktarilacakgun << "0" << 30 << "1 ile 31";
        QTest::newRow("day not a number") << Settings::aktarilacakgun << "otuz" << 30 << "1 ile 31";
        // An empty text is refused rather than read as 0, although 0 lies inside ekcikissaat's
        // range.
        QTest::newRow("empty") << Settings::ekcikissaat << "" << 20 << "0 ile 1440";
        QTest::newRow("a whole day") << Settings::ekcikissaat << "1440" << 1440 << QString();
        QTest::newRow("more than a day") << Settings::ekcikissaat << "1441" << 20 << "0 ile 1440";
        QTest::newRow("kotaasimi 2") << Settings::kotaasimi << "2" << 0 << "0 ile 1";
        QTest::newRow("line 0") << Settings::hat << "0" << 1 << "1 ile 32767";
        // 32768 is one past 32767, the largest signed 16-bit value.
        QTest::newRow("line beyond the column") << Settings::hat << "32768" << 1 << "1 ile 32767";
        QTest::newRow("hours 0") << Settings::cevrimdisisaat << "0" << 24 << "1 ile 720";
        QTest::newRow("port beyond") << Settings::login.port << "65536" << 3306 << "1 ile 65535";
        QTest::newRow("payroll field 0") << Settings::bordroalani << "0" << 199 << "1 ile 2147483647";
        // A number too large for int is refused and the default 199 used.
        QTest::newRow("beyond int") << Settings::bordroalani << "99999999999" << 199 << "1 ile 2147483647";
    }
    void wholeNumbersKeepToTheirRange()
    {
        QFETCH(Setting, setting);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, range);
        QCOMPARE(Settings::wholeNumber(setting, text), value);
        // refusal is empty exactly when the text is accepted.
        const QString refused = Settings::refusal(setting, text);
        QCOMPARE(refused.isEmpty(), range.isEmpty());
        if (!range.isEmpty()) {
            // A refusal must quote the offending text in single quotes and name both the key and
            // the range, e.g. '-400', aktarilacakgun and 1 ile 31.
            QVERIFY2(refused.contains(range) && refused.contains(setting.key) && refused.contains(u'\'' + text + u'\''),
                     qPrintable(refused));
        }
    }

    // The table says each range, and every file's problems are named.
    void rangesAreInTheTableAndProblemsAreNamed()
    {
        // Each entry has a row with section, key, default and a description of what it accepts,
        // ranges included.
        QVERIFY(Settings::markdownTable().contains(
            "| `personelesitle` | `aktarilacakgun` | `30` | whole number from 1 to 31: "));
        // comport takes any text, such as a device path, so it is never refused.
        QVERIFY(Settings::refusal(Settings::comport, QStringLiteral("/dev/ttyUSB0")).isEmpty());
        // hat=2 lies within 1 to 32767, so only the two bad entries are expected as problems.
        const IniFile ini(fileWith("[ayarlar]\nhat=2\nekcikissaat=-5\n[personelesitle]\naktarilacakgun=-400\n"));
        const QStringList problems = Settings::problems(ini);
        QCOMPARE(problems.size(), 2);
        // ekcikissaat must be listed before aktarilacakgun.
        QVERIFY2(problems.at(0).contains("ekcikissaat") && problems.at(1).contains("aktarilacakgun"),
                 qPrintable(problems.join(u'\n')));
    }

    // Whatever a file holds, every entry reads: its default unless a line
    // names it. A write keeps the bytes of every line it does not touch; a
    // file too large to be settings is neither read nor written.
    void garbageFileGivesDefaultsAndKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readable");
        // 512 bytes: every byte value from 0 to 255 twice, NUL, newline and '=' among them.
        QByteArray binary;
        for (int i = 0; i < 512; ++i)
            binary += char(i % 256);
        // An empty entry column means no entry holds anything but its default.
        QTest::newRow("binary bytes") << binary << QString() << QString() << true;
        QTest::newRow("lines without equals")
            << QByteArray("[ayarlar]\ncomport 5\nkotaasimi\n[login]\nuser:hr\n") << QString() << QString() << true;
        // Lines of NUL bytes, and a key of one NUL byte with an empty value, must not stop
        // comport=3 from being read.
        QTest::newRow("NUL bytes") << QByteArray("[ayarlar]\n" + QByteArray(3, '\0') + "\ncomport=3\n"
                                                 + QByteArray(1, '\0') + "=\n")
                                   << "ayarlar/comport"
                                   << "3" << true;
        // Bytes that are not valid UTF-8 become the replacement character U+FFFD, and the valid
        // byte between them is kept.
        QTest::newRow("invalid UTF-8") << QByteArray("[login]\nuser=\xC3\x28\xFF\n") << "login/user"
                                       << QStringLiteral("\uFFFD(\uFFFD") << true;
        // A value of 900000 characters is read whole; no line length cuts it short.
        QTest::newRow("huge value") << QByteArray("[login]\npassword=" + QByteArray(900000, 'x') + '\n')
                                    << "login/password" << QString(900000, u'x') << true;
        // A million-byte line of brackets is not taken as a header that swallows what follows;
        // comport=4 after it is still read.
        QTest::newRow("huge line") << QByteArray(QByteArray(1000000, '[') + "\n[ayarlar]\ncomport=4\n")
                                   << "ayarlar/comport"
                                   << "4" << true;
        // maxSize bytes of comment before any setting take the file past maxSize, so it is not
        // read at all: comport keeps its default, readError is set and the write is refused.
        QTest::newRow("huge file") << QByteArray(QByteArray(IniFile::maxSize, ';') + "\n[ayarlar]\ncomport=4\n")
                                   << QString() << QString() << false;
    }
    void garbageFileGivesDefaultsAndKeepsItsBytes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, entry);
        QFETCH(QString, value);
        QFETCH(bool, readable);
        const QString path = fileWith(content);
        IniFile ini(path);
        for (const Setting &s : Settings::all())
            QCOMPARE(ini.read(s), QString(s.section % u'/' % s.key) == entry ? value : s.defaultValue.toString());
        // readError is empty exactly when the file could be read.
        QCOMPARE(ini.readError().isEmpty(), readable);

        // The write must succeed exactly when the file could be read.
        QCOMPARE(ini.write("personelesitle", "bordroalani", "7"), readable);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        // No content here holds bordroalani, so a successful write adds to the file and the old
        // bytes must stay as its prefix.
        QVERIFY(after.startsWith(content));
        if (!readable) {
            // A refused write leaves the file's size unchanged, and errorString is the same text
            // as readError.
            QCOMPARE(after.size(), content.size());
            QCOMPARE(ini.errorString(), ini.readError());
            return;
        }
        QCOMPARE(ini.read(Settings::bordroalani), QStringLiteral("7"));
        if (!entry.isEmpty())
            QCOMPARE(ini.read(entry.section(u'/', 0, 0), entry.section(u'/', 1), {}), value);
    }

    void unreadableFileIsNamedAndNotWritten()
    {
        const QString path = m_dir.filePath(QStringLiteral("folder.ini"));
        // A folder at the file's path cannot be read as a file.
        QVERIFY(QDir().mkdir(path));
        IniFile ini(path);
        // The read still falls back to the default, "1".
        QCOMPARE(ini.read(Settings::comport), QStringLiteral("1"));
        QVERIFY(ini.readError().contains(path));
        // Once a read has failed, write must refuse, and errorString repeats readError.
        QVERIFY(!ini.write("login", "user", "hr"));
        QCOMPARE(ini.errorString(), ini.readError());
    }

    void writeThatWouldMakeTheFileTooLargeIsRefused()
    {
        const QByteArray content("[login]\nuser=hr\n");
        const QString path = fileWith(content);
        IniFile ini(path);
        // A value of maxSize characters alone takes the file past the limit, so the write is
        // refused with the size message.
        QVERIFY(!ini.write("login", "password", QString(IniFile::maxSize, u'x')));
        QVERIFY(ini.errorString().contains(QStringLiteral("bayttan büyük olamaz")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The refused write must not have changed a byte of the file.
        QCOMPARE(file.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
