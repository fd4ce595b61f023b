// The system's line against the terminal simulator on a pseudo-terminal:
// the start-up announcement, a card read and an addressing run, with the
// card road on its own thread as the application runs it.

#include "base/runningerrors.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/sqlscript.h"
#include "fixedclock.h"
#include "linefixture.h"
#include "pass/passservice.h"
#include "scriptedmessages.h"
#include "terminal/cardroad.h"
#include "terminal/hesapform.h"
#include "terminal/kapiayarform.h"
#include "terminal/serialportline.h"
#include "testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the whole system against a running simulator. Member order matters: the database,
// temporary directory and simulator exist before the constructor body uses them, and the owned
// pointers are destroyed after the destructor body has stopped the road and ended the simulator.
struct System
{
    // Steps run in dependency order: fixture rows, simulator, ini, Tdatalar, road, form. Each
    // later object takes one built before it.
    System()
    {
        // The fixture script is split and run one statement at a time.
        for (const QString &statement : splitSqlScript(lineFixtureRows()))
            db.exec(statement);
        link = dir.filePath("ttyNimbora");
        // Separate channels keep the simulator's standard output, read line by line in nextLine,
        // apart from its standard error, which logged collects.
        simulator.setProcessChannelMode(QProcess::SeparateChannels);
        // The simulator makes a pseudo-terminal reached through the link in the temporary
        // directory, with three terminals at addresses 0x11, 0x2A and 0x33.
        simulator.start(QStringLiteral(SIMULATOR_PATH), {"--pty", link, "--addresses", "0x11,0x2A,0x33"});
        // The comport setting is the link's path, which serialPortName passes through unchanged.
        // This makes the line open the simulator's pseudo-terminal.
        ini = std::make_unique<IniFile>(db.writeIni(dir, "[ayarlar]\ncomport=" + link));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        const RoadSettings settings = datalar->roadSettings();
        // The road gets a factory rather than a line, so it can make a fresh SerialPortLine
        // whenever it needs one.
        road =
            std::make_unique<CardRoad>(settings, messages, errors, [] { return std::make_unique<SerialPortLine>(); });
        road->start(passOnRoad(settings, clock, datalar.get()));
        form = std::make_unique<Tkapiayarform>(*road, *datalar, messages, hesapform);
    }

    // The road stops before the simulator is told to quit. The simulator gets five seconds to
    // finish and is killed after that.
    ~System()
    {
        road->stop();
        simulator.write("quit\n");
        if (!simulator.waitForFinished(5000))
            simulator.kill();
    }

    // The simulator logged this on its standard error.
    bool logged(const char *text)
    {
        // Standard error is appended because each read consumes it, so text that arrives over
        // several reads is still found.
        log += simulator.readAllStandardError();
        return log.contains(text);
    }

    QByteArray nextLine()
    {
        // Waits up to ten seconds for a whole line, polling every 20 ms with qWait so the event
        // loop keeps feeding the process. On timeout, whatever partial or empty line is there is
        // returned.
        QDeadlineTimer deadline(10000);
        while (!simulator.canReadLine() && !deadline.hasExpired())
            QTest::qWait(20);
        return simulator.readLine().trimmed();
    }

    QByteArray log;

    TestDatabase db;
    QTemporaryDir dir;
    QString link;
    QProcess simulator;
    ScriptedMessages messages;
    // A fixed time makes the pass decisions independent of when the test runs.
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    RunningErrors errors;
    Thesapform hesapform;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    std::unique_ptr<CardRoad> road;
    std::unique_ptr<Tkapiayarform> form;
};

} // namespace

class TestLineSimulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A card read must come back as a reply and be stored both as a movement and as one open
    // entry. It must also reach the movement table model and raise no running error.
    void cardReadIsDecidedAnsweredAndStored()
    {
        System s;
        // The simulator's first output line starts with "ready ".
        QVERIFY(s.nextLine().startsWith("ready "));
        s.road->startAnnouncement();
        // The announcement must reach the simulator as a count of its three terminals before any
        // card is read.
        QTRY_VERIFY_WITH_TIMEOUT(s.logged("terminal count 3"), 10000);

        s.simulator.write("card 1 123456\n");
        QCOMPARE(s.nextLine(), QByteArray("reply 01 01 02 01 01 FF FF 09 allowed"));
        QCOMPARE(s.db.scalar("select concat(isim, '/', gecisdurum, '/', durummesaj) from hareketler").toString(),
                 QStringLiteral("Ayşe Kaya/1/7"));
        QCOMPARE(s.db.scalar("select count(*) from personel_giriscikis where cikisvarmi = 0").toInt(), 1);
        // Polled, since the table model may catch up later than the database rows.
        QTRY_COMPARE(s.datalar->harekettable()->rowCount(), 1);
        QVERIFY2(s.errors.count() == 0, qPrintable(s.errors.latest()));
    }

    // Automatic addressing must store each device's address in decimal, 0x11, 0x2A and 0x33 as 17,
    // 42 and 51. It must then announce the count again and give 0x2A the number 2.
    void addressingRunNumbersTheTerminals()
    {
        System s;
        QVERIFY(s.nextLine().startsWith("ready "));
        s.road->startAnnouncement();
        QTRY_VERIFY_WITH_TIMEOUT(s.logged("terminal count 3"), 10000);
        // Cleared, so the next "terminal count 3" can only come from after addressing.
        s.log.clear();

        // The scripted confirmation is answered yes, so the click goes ahead.
        s.messages.answers = {true};
        s.form->otoadresbutonClick();
        QCOMPARE(
            s.db.scalar("select group_concat(concat(cihazadi, ':', cihazadres) order by id) from cihazlar").toString(),
            QStringLiteral("Cihaz1:17,Cihaz2:42,Cihaz3:51"));
        QTRY_VERIFY_WITH_TIMEOUT(s.logged("terminal count 3"), 15000);
        QVERIFY(s.log.contains("number assignment: address 0x2A -> terminal 2"));

        // Terminal 0x2A is number 2 now: its card reads come from terminal 2, the exit.
        s.simulator.write("card 2 123456\n");
        QCOMPARE(s.nextLine(), QByteArray("reply 02 01 02 01 01 FF FF 09 allowed"));
    }
};

QTEST_MAIN(TestLineSimulator)
#include "tst_linesimulator.moc"
