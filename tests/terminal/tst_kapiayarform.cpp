/*
 * Tests the door settings form against a real test database and a card road running on a thread of
 * its own over a fake serial line. Window builds everything in order: two old terminals and one
 * door that uses them, optionally the door accounts, an ini file with the login, the data modules,
 * the road and the form. The tests check the terminal names and column captions in the grids, that
 * closing the form stores a typed door, the port setting, and the automatic addressing run
 * answered with No and with Yes.
 */
#include "base/runningerrors.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "gridcaptions.h"
#include "roadonthread.h"
#include "scriptedmessages.h"
#include "terminal/frames.h"
#include "terminal/hesapform.h"
#include "terminal/kapiayarform.h"
#include "testaccounts.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct Window
{
    // The road logs in with the door account, where one is given.
    explicit Window(bool doorAccount = false)
    {
        // Terminals 1 and 2 (addresses 17 and 42) are the door's entry and exit. They give the
        // door grid names to show and give the addressing run rows to replace.
        db.exec("insert into cihazlar (id, cihazadi, cihazno, cihazadres) values (1, 'Eski Giriş', 1, 17), (2, 'Eski "
                "Çıkış', 2, 42)");
        db.exec("insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (1, 'WC', 1, 2)");
        // The accounts must exist before the ini file is written, since their user and password go
        // into its [kapi] section.
        if (doorAccount)
            accounts = std::make_unique<TestAccounts>(db);
        ini = std::make_unique<IniFile>(db.writeIni(
            dir,
            accounts ? QStringLiteral("[kapi]\nuser=%1\npassword=%2").arg(accounts->door.user, accounts->door.password)
                     : QString()));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        road = std::make_unique<RoadOnThread>(datalar->roadSettings(), messages, errors);
        road->start();
        // With datalar as the context object, the terminal table is reopened in datalar's thread
        // whenever the road changes the terminals, so the grid shows the rows the run wrote.
        QObject::connect(&road->road, &CardRoad::terminalsChanged, datalar.get(),
                         [this] { datalar->cihaztable()->open(); });
        form = std::make_unique<Tkapiayarform>(road->road, *datalar, messages, hesapform);
    }

    // Members are destroyed in reverse order: the form, road and data modules go first, then the
    // accounts are dropped, and the database is dropped last.
    TestDatabase db;
    std::unique_ptr<TestAccounts> accounts;
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    RunningErrors errors;
    // hesapform is declared before form, so it exists when the form is given a reference to it.
    Thesapform hesapform;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    std::unique_ptr<RoadOnThread> road;
    std::unique_ptr<Tkapiayarform> form;
};

} // namespace

class TestKapiayarform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doorGridShowsTerminalNames()
    {
        Window w;
        const QModelIndex entry =
            w.datalar->kapitable()->index(0, w.datalar->kapitable()->fieldIndex("giris_cihaz_id"));
        // The delegate for the entry column turns terminal id 1 into its name.
        const QAbstractItemDelegate *delegate = w.form->kapilist()->itemDelegateForIndex(entry);
        QCOMPARE(static_cast<const QStyledItemDelegate *>(delegate)->displayText(entry.data(), QLocale()),
                 QStringLiteral("Eski Giriş"));
    }

    void gridsShowTheirColumnsInOrder()
    {
        Window w;
        const QStringList terminals{"Cihaz No", "Cihaz Adı", "Adres"};
        QCOMPARE(shownCaptions(*w.form->kapilist()), (QStringList{"Kapı Adı", "Giriş Cihazı", "Çıkış Cihazı"}));
        QCOMPARE(shownCaptions(*w.form->cihazlist()), terminals);
        // The addressing run reads the terminals again.
        QVERIFY(w.datalar->cihaztable()->open());
        QCOMPARE(shownCaptions(*w.form->cihazlist()), terminals);
    }

    void closingStoresATypedDoor()
    {
        Window w;
        w.form->show();
        DataTable *doors = w.datalar->kapitable();
        QVERIFY(doors->insertRow(doors->rowCount()));
        // The row is only edited, never submitted; closing the form has to store it.
        doors->setData(doors->index(doors->rowCount() - 1, doors->fieldIndex("kapiadi")), "WC Kat 2");
        w.form->close();
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.db.scalar("select count(*) from kapilar where kapiadi = 'WC Kat 2'").toInt(), 1);
        QVERIFY(w.messages.errors.isEmpty());
    }

    void portIsNamedAfterTheSettingAndStaysClosed()
    {
        Window w;
        w.road->onRoad([&] {
            QCOMPARE(w.road->line->portName(), QStringLiteral("/dev/ttyS0"));
            QVERIFY(!w.road->line->isOpen());
        });
    }

    void answeringNoChangesNothing()
    {
        Window w;
        // After a No, exactly one question was asked, nothing was written to the line and both
        // terminal rows remain.
        w.messages.answers = {false};
        w.form->otoadresbutonClick();
        QCOMPARE(w.messages.questions,
                 QStringList{"UYARI|Cihazları otomatik olarak adreslemek istediğinizden eminmisiniz?"});
        QVERIFY(w.road->written().isEmpty());
        QCOMPARE(w.db.scalar("select count(*) from cihazlar").toInt(), 2);
    }

    // On the door account, which may not truncate the table; the ids start
    // at 1 again all the same.
    void addressingRunStoresTheReportingTerminals()
    {
        Window w(true);
        w.messages.answers = {true};
        // The terminals answer the address request while the progress window is up.
        QTimer answer;
        // Polls every 20 ms until the address request has been written. It then feeds three
        // address reports and an end-of-reports frame of eight zero bytes, while
        // otoadresbutonClick is still running.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!w.road->written().contains(hextotext(Frame::addressRequest())))
                return;
            answer.stop();
            for (const QByteArray &report : {addressReport(0x11), addressReport(0x2A), addressReport(0x33)})
                w.road->feed(report);
            w.road->feed(QByteArray(8, '\0'));
        });
        answer.start(20);
        w.form->otoadresbutonClick();

        // Ids start at 1 again even without truncate, and the names follow the order of the
        // reports: 0x11, 0x2A, 0x33.
        QCOMPARE(w.db.scalar("select group_concat(concat(id, ':', cihazadi) order by id) from cihazlar").toString(),
                 QStringLiteral("1:Cihaz1,2:Cihaz2,3:Cihaz3"));
        QTRY_COMPARE(w.datalar->cihaztable()->rowCount(), 3);
        QVERIFY(!w.hesapform.isVisible());
        const auto timerRuns = [&] {
            bool active = true;
            w.road->onRoad([&] { active = w.road->terminals->Timer1().isActive(); });
            return active;
        };
        // The run is over once Timer1 stops; up to 15 seconds are allowed for the remaining steps.
        QTRY_VERIFY_WITH_TIMEOUT(!timerRuns(), 15000);
        w.road->onRoad([&] { QVERIFY(w.road->terminals->sequence().gecismodu()); });
        // 0x2A was the second report, so it gets number 2, and the last frame announces a count of
        // 3.
        QVERIFY(w.road->written().contains(hextotext(Frame::numberAssignment(0x2A, 2))));
        QCOMPARE(w.road->written().last(), hextotext("01 00 03 01 01 FF FF 09"));
        // The door still points at entry id 1, which is now the first reported terminal.
        QCOMPARE(w.db.scalar("select giris_cihaz_id from kapilar").toInt(), 1);
    }
};

QTEST_MAIN(TestKapiayarform)
#include "tst_kapiayarform.moc"
