/*
 * Checks where the settings file and the info page are looked for, with the program folder, the
 * presence of a file beside it, XDG_CONFIG_HOME and the home folder passed in rather than read
 * from the system. The settings file beside the program comes first. Otherwise XDG_CONFIG_HOME is
 * used only when it is absolute, and the last fallback is .config under the home folder, each
 * followed by the program's folder and ini file.
 */
#include "base/filelocations.h"

#include <QTest>

class TestFileLocations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsFile_data()
    {
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<QString>("xdgConfigHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file beside the program wins") << true << "/home/ayse/cfg"
                                                      << "/opt/nimbora/nimbora.ini";
        QTest::newRow("no file there, XDG_CONFIG_HOME set") << false << "/home/ayse/cfg"
                                                            << "/home/ayse/cfg/nimbora/nimbora.ini";
        QTest::newRow("neither") << false << ""
                                 << "/home/ayse/.config/nimbora/nimbora.ini";
        // A relative XDG_CONFIG_HOME is treated as unset, so the home folder's .config is used.
        QTest::newRow("relative XDG_CONFIG_HOME is ignored") << false << "cfg"
                                                             << "/home/ayse/.config/nimbora/nimbora.ini";
    }
    void settingsFile()
    {
        QFETCH(bool, besideProgram);
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, expected);
        QCOMPARE(FileLocations::settingsFile("/opt/nimbora", besideProgram, xdgConfigHome, "/home/ayse"), expected);
    }

    void infoPageBesideTheProgramThenTheInstalledOne()
    {
        // The page beside the program is listed first, so it is tried before the installed one
        // under share.
        QCOMPARE(FileLocations::infoPagePlaces("/usr/bin"),
                 QStringList({"/usr/bin/root/index.htm", "/usr/share/nimbora/root/index.htm"}));
    }
};

QTEST_GUILESS_MAIN(TestFileLocations)
#include "tst_filelocations.moc"
