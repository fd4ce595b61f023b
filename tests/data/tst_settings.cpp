#include "data/inifile.h"
#include "data/settings.h"

#include "inifiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString fileWith(const QByteArray &content) { return settingsFileWith(m_dir, content); }

private Q_SLOTS:
    void everyEntryReadsItsDefaultFromAnEmptyFileAndItsOwnValueFromAFull()
    {
        QByteArray full;
        for (const Setting &s : Settings::all())
            full += '[' + s.section.toUtf8() + "]\n" + s.key.toUtf8() + "=v-" + s.section.toUtf8() + '-'
                + s.key.toUtf8() + '\n';
        const IniFile empty(fileWith(""));
        const IniFile filled(fileWith(full));
        for (const Setting &s : Settings::all()) {
            QCOMPARE(empty.read(s), s.defaultValue.toString());
            QCOMPARE(filled.read(s), u"v-" % s.section % u'-' % s.key);
        }
    }

    void wellKnownDefaults_data()
    {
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
        QCOMPARE(IniFile(m_dir.filePath(QStringLiteral("absent.ini"))).read(setting), value);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
