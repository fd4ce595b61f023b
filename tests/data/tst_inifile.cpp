/*
 * Qt Test cases for IniFile that build settings files in a private temporary folder and check
 * reading and writing against them. Each case gets its file from fileWith or names a path in
 * m_dir, then reads values back with a default for anything absent, or writes and compares the
 * whole file text or the permission bits that stat reports. The cases share only the temporary
 * folder, and each works on its own file.
 */
#include "data/inifile.h"

#include "inifiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Removed with everything in it when the test object is destroyed, so no case leaves files
    // behind.
    QTemporaryDir m_dir;

    // Path of a settings file holding content, made in m_dir by the shared settingsFileWith
    // helper.
    QString fileWith(const QByteArray &content) { return settingsFileWith(m_dir, content); }

    static QString text(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives a null string, which then fails the comparison
        // instead of crashing the case.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void missingFileSectionOrKeyGivesDefault()
    {
        const IniFile missing(m_dir.filePath(QStringLiteral("none.ini")));
        // A file that does not exist is not an error for reading: the lookup yields the caller's
        // default, here "1".
        QCOMPARE(missing.read("ayarlar", "comport", "1"), QStringLiteral("1"));

        const IniFile ini(fileWith("[login]\nuser=hr\n"));
        // The key exists, but only in another section, so the default still wins.
        QCOMPARE(ini.read("ayarlar", "user", "x"), QStringLiteral("x"));
        QCOMPARE(ini.read("login", "password", "jqx"), QStringLiteral("jqx"));
    }

    void readsValuesWhateverTheCaseOfNames()
    {
        // The byte order mark, CRLF line ends, a leading comment line, mixed-case names and blanks
        // around key and value must all be ignored, while the blank inside the value is kept.
        const IniFile ini(fileWith("\xEF\xBB\xBF; yorum\r\n[Login]\r\n User = İnsan Kaynakları \r\n"
                                   "server=db.local\r\n[ayarlar]\r\nuser=other\r\nempty=\r\n"));
        QCOMPARE(ini.read("login", "user", "root"), QStringLiteral("İnsan Kaynakları"));
        QCOMPARE(ini.read("LOGIN", "SERVER", "x"), QStringLiteral("db.local"));
        // A key with nothing after the equals sign gives an empty string, not the default.
        QCOMPARE(ini.read("ayarlar", "empty", "default"), QString());
    }

    void valueMayHoldEqualsAndCommas()
    {
        const IniFile ini(fileWith("[login]\npassword=a=b,c;d\n"));
        // Only the first equals sign splits key from value; later equals signs, commas and
        // semicolons stay in the value.
        QCOMPARE(ini.read("login", "password", "jqx"), QStringLiteral("a=b,c;d"));
    }

    void writeCreatesFileReadableByOwnerOnly()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.ini"));
        IniFile ini(path);
        QVERIFY(ini.write("personelesitle", "password", "gizli"));
        QCOMPARE(ini.read("personelesitle", "password", "jqx"), QStringLiteral("gizli"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Masking with 0777 keeps only the permission bits; the new file must give group and
        // others no access at all.
        QCOMPARE(info.st_mode & 0777, 0600u);
    }

    void writeReplacesOneKeyAndKeepsTheRest()
    {
        const QString path = fileWith(
            "; elle düzenlenir\n[ayarlar]\ncomport=3\n\n[personelesitle]\nserver=a\nuser=b\n\n[login]\nuser=c\n");
        IniFile ini(path);
        // The section name is matched without regard to case, so this replaces server inside the
        // existing lowercase section instead of adding a new section.
        QVERIFY(ini.write("PERSONELESITLE", "server", "pdks.local"));
        // A new key goes after the section's last key, before the blank line that separates it
        // from the next section.
        QVERIFY(ini.write("personelesitle", "bordroalani", "199"));
        // An unknown section is appended at the end after a blank line, and the newline inside the
        // value becomes a space so it cannot start a line of its own.
        QVERIFY(ini.write("yeni", "anahtar", "satır\nkırılmaz"));
        // The comment, the untouched sections and their blank lines must come back exactly as they
        // were.
        QCOMPARE(
            text(path),
            QStringLiteral("; elle düzenlenir\n[ayarlar]\ncomport=3\n\n[personelesitle]\nserver=pdks.local\nuser=b\n"
                           "bordroalani=199\n\n[login]\nuser=c\n\n[yeni]\nanahtar=satır kırılmaz\n"));
    }

    void firstWriteMakesTheFolderForTheOwnerOnly()
    {
        // Neither folder exists yet; the first write must create both.
        const QString folder = m_dir.filePath(QStringLiteral("config/nimbora"));
        IniFile ini(folder + QStringLiteral("/nimbora.ini"));
        QVERIFY(ini.write("login", "server", "db.local"));
        QCOMPARE(ini.read("login", "server", "localhost"), QStringLiteral("db.local"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // Only the innermost folder, the one holding the file, is checked for owner-only access
        // (0700).
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    void unwritableFileReportsFailure()
    {
        // A plain file where the folder would have to be.
        IniFile ini(fileWith("x") + QStringLiteral("/nimbora.ini"));
        // The folder cannot be made because a plain file already has that name, so write returns
        // false and leaves a message in errorString.
        QVERIFY(!ini.write("personelesitle", "server", "x"));
        QVERIFY(!ini.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
