/*
 * Tests the PDKS connection settings window over a temporary settings file and a PDKS database
 * holding three payroll codes. Window writes the given content to the file, seeds kodlar_bordro
 * and shows Tpdksayarform; key() reads the personelesitle section back, and payrollEnabled() tells
 * whether the payroll controls are usable. The payroll field and day controls enable only after
 * BitBtn1 connects; BitBtn2 saves and BitBtn3 closes, and the tests check which keys each writes,
 * when the day is refused, and that the connection ends with the window.
 */
#include "pdks/pdksayarform.h"

#include "pdks/pdksconnection.h"

#include "data/inifile.h"

#include "inifiles.h"
#include "pdkssection.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The window over a settings file, with a PDKS database holding three
// payroll fields.
struct Window
{
    // dir is declared before ini, so the temporary directory exists when the settings file is
    // written into it.
    explicit Window(const QString &content)
        : ini(settingsFileWith(dir, content.toUtf8()))
        , form(pdks, ini, messages)
    {
        // These three codes are what the field box should list after connecting, code 7 being
        // "Kesinti".
        pdksDb.exec(QStringLiteral("insert into kodlar_bordro (id, aciklama) values (5, 'Avans'), (7, 'Kesinti'), "
                                   "(199, 'Diğer')"));
        form.show();
    }

    // The section comes from the server-level settings, whose database is not this test's, so
    // tests type pdksDb.name() before connecting and can see when it gets written.
    static QString section(const QString &extraLines) { return pdksSection(TestDatabase::server(), extraLines); }

    // The default "-" lets a test tell a missing key from an empty one.
    QString key(const QString &name) const { return ini.read(QStringLiteral("personelesitle"), name, "-"); }
    bool payrollEnabled() const { return form.bordroedit()->isEnabled() && form.gunedit()->isEnabled(); }

    TestDatabase pdksDb{{QStringLiteral("pdks-schema")}};
    QTemporaryDir dir;
    IniFile ini;
    ScriptedMessages messages;
    PdksConnection pdks;
    Tpdksayarform form;
};

} // namespace

class TestPdksayarform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheFileOrTheDefaults_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("texts");
        // A missing section gives the defaults, with day 30; values that are not whole numbers
        // fall back too, while a padded " 12" is still read as 12.
        QTest::newRow("no section") << "[login]\nuser=x\n"
                                    << QStringList{"localhost", "root", "jqx", "wqqaoflk_7176", "30"};
        QTest::newRow("not whole numbers") << "[personelesitle]\nserver=pdks\nbordroalani=abc\naktarilacakgun=3.5\n"
                                           << QStringList{"pdks", "root", "jqx", "wqqaoflk_7176", "30"};
        QTest::newRow("whole numbers") << "[personelesitle]\nuser=ik\naktarilacakgun= 12\n"
                                       << QStringList{"localhost", "ik", "jqx", "wqqaoflk_7176", "12"};
    }
    void opensOnTheFileOrTheDefaults()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, texts);
        Window w(content);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("PDKS Bağlantı Ayarları"));
        QCOMPARE((QStringList{w.form.sunucuedit()->text(), w.form.kullaniciedit()->text(), w.form.parolaedit()->text(),
                              w.form.veritabaniedit()->text(), w.form.gunedit()->text()}),
                 texts);
        // Without a connection the payroll controls stay disabled whatever the file holds.
        QVERIFY(!w.payrollEnabled());
    }

    // Typed where others may watch; still named for a screen reader.
    void passwordIsMaskedAndNamed()
    {
        Window w(QStringLiteral("[personelesitle]\npassword=gizli\n"));
        QLineEdit *password = w.form.parolaedit();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), QStringLiteral("gizli"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(password);
        QVERIFY(accessible);
        // The accessible name is trimmed before comparing, so surrounding blanks in the label do
        // not matter.
        QCOMPARE(accessible->text(QAccessible::Name).trimmed(), QStringLiteral("Parola"));
    }

    // Without a connection only the four connection keys are written, by
    // "Ayarları Kaydet" alone: closing does not save.
    void wrongPasswordWritesOnlyTheConnectionKeys()
    {
        Window w(Window::section(QStringLiteral("bordroalani=5\naktarilacakgun=12\n")));
        w.form.veritabaniedit()->setText(w.pdksDb.name());
        w.form.parolaedit()->setText(QStringLiteral("yanlış"));
        // The failed connection records neither an error nor an inform and leaves the payroll
        // controls disabled.
        w.form.BitBtn1()->click();
        QVERIFY(!w.payrollEnabled());
        QVERIFY(w.messages.errors.isEmpty() && w.messages.informs.isEmpty());
        w.form.gunedit()->setText(QStringLiteral("20"));
        // Saving without a connection keeps the file's day of 12 though 20 was typed, since only
        // the connection keys are written.
        w.form.BitBtn2()->click();
        QCOMPARE(w.key("password"), QStringLiteral("yanlış"));
        QCOMPARE(w.key("database"), w.pdksDb.name());
        QCOMPARE(w.key("bordroalani"), QStringLiteral("5"));
        QCOMPARE(w.key("aktarilacakgun"), QStringLiteral("12"));

        w.form.sunucuedit()->setText(QStringLiteral("baska"));
        // Closing after changing the server does not write it.
        w.form.BitBtn3()->click();
        QVERIFY(!w.form.isVisible());
        QVERIFY(w.key("server") != QStringLiteral("baska"));
    }

    // After "Bağlan" the fields are listed; the one chosen is stored on
    // closing, and the connection ends with the window.
    void closingAfterAConnectionSavesTheChosenField()
    {
        Window w(Window::section(QStringLiteral("bordroalani=7\n")));
        w.form.veritabaniedit()->setText(w.pdksDb.name());
        w.form.BitBtn1()->click();
        QVERIFY(w.payrollEnabled());
        QCOMPARE(w.form.bordroedit()->count(), 3);
        // The current field comes from the file's code 7; index 0 then picks code 5, which closing
        // stores.
        QCOMPARE(w.form.bordroedit()->currentText(), QStringLiteral("Kesinti"));
        w.form.bordroedit()->setCurrentIndex(0);
        Q_EMIT w.form.bordroedit()->activated(0);
        w.form.gunedit()->setText(QStringLiteral("15"));
        w.form.BitBtn3()->click();
        QCOMPARE(w.key("bordroalani"), QStringLiteral("5"));
        QCOMPARE(w.key("aktarilacakgun"), QStringLiteral("15"));
        QCOMPARE(w.key("database"), w.pdksDb.name());
        // Closing the window also closes the PDKS connection.
        QVERIFY(!w.pdks.isOpen());
    }

    // A day out of its range is refused with the range, by "Ayarları
    // Kaydet" and by closing alike; nothing of the section is written and
    // the window stays open until the day is put right.
    void dayOutOfRangeIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("day");
        // Every value outside 1 to 31, including an empty one, must be refused.
        QTest::newRow("a year back") << "-400";
        QTest::newRow("zero") << "0";
        QTest::newRow("beyond the month") << "32";
        QTest::newRow("empty") << "";
    }
    void dayOutOfRangeIsRefusedAndNothingWritten()
    {
        QFETCH(QString, day);
        Window w(Window::section(QStringLiteral("bordroalani=7\naktarilacakgun=12\n")));
        w.form.veritabaniedit()->setText(w.pdksDb.name());
        w.form.BitBtn1()->click();
        QVERIFY(w.payrollEnabled());
        w.form.gunedit()->setText(day);
        w.form.BitBtn2()->click();
        QCOMPARE(w.messages.errors.size(), 1);
        QVERIFY2(w.messages.errors.first().contains("1 ile 31"), qPrintable(w.messages.errors.first()));
        // Closing is refused like saving, with a second error, and the window stays open with the
        // file unchanged.
        w.form.BitBtn3()->click();
        QVERIFY(w.form.isVisible());
        QCOMPARE(w.messages.errors.size(), 2);
        QCOMPARE(w.key("aktarilacakgun"), QStringLiteral("12"));
        QVERIFY(w.key("database") != w.pdksDb.name());

        w.form.gunedit()->setText(QStringLiteral("31"));
        // A day of 31 is accepted on closing, and the whole section, database included, is
        // written.
        w.form.BitBtn3()->click();
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.key("aktarilacakgun"), QStringLiteral("31"));
        QCOMPARE(w.key("database"), w.pdksDb.name());
    }

    // A PDKS database without its payroll fields: the failure is told, and
    // nothing empty is offered or stored as a choice.
    void missingPayrollFieldsAreReported()
    {
        Window w(Window::section(QStringLiteral("bordroalani=7\n")));
        // Without kodlar_bordro connecting reports an error naming the table, and the stored field
        // 7 survives closing.
        w.pdksDb.exec(QStringLiteral("drop table kodlar_bordro"));
        w.form.veritabaniedit()->setText(w.pdksDb.name());
        w.form.BitBtn1()->click();
        QCOMPARE(w.messages.errors.size(), 1);
        QVERIFY2(w.messages.errors.first().contains("kodlar_bordro"), qPrintable(w.messages.errors.first()));
        QVERIFY(!w.payrollEnabled());
        w.form.BitBtn3()->click();
        QCOMPARE(w.key("bordroalani"), QStringLiteral("7"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPdksayarform)
#include "tst_pdksayarform.moc"
