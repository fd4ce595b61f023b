// Reply delay at the door while the user-interface thread is busy: the card
// road answers 20 reads a second from the fake line, with 10,000 persons
// and 2,000,000 stored visits, first beside an idle user-interface thread
// (the floor), then beside one that blocks for 2 seconds at a time, as a
// preview of thousands of pages being painted does.

#include "base/runningerrors.h"
#include "data/changehistory.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/sqlscript.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "largehistory.h"
#include "linefixture.h"
#include "pass/passservice.h"
#include "scriptedmessages.h"
#include "terminal/cardroad.h"
#include "terminal/terminalservice.h"
#include "testdatabase.h"
#include "timedline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Keeps this thread as the phase wants it for the given time.
void keepBusy(bool blocking, int seconds)
{
    QElapsedTimer phase;
    phase.start();
    while (phase.elapsed() < seconds * 1000) {
        if (blocking)
            QThread::msleep(2000);
        QApplication::processEvents(QEventLoop::AllEvents, 100);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestDatabase db;
    // Filled without the change history's triggers, which millions of
    // fixture rows would only slow; the doors run with them.
    for (const QString &statement :
         splitSqlScript(ChangeHistory::dropTriggerScript() + lineFixtureRows() + u';'
                        + QString::fromUtf8(largeHistorySql) + u';' + ChangeHistory::triggerScript()))
        db.exec(statement);
    db.exec("analyze table personel_kartlari, personel_giriscikis");
    QTemporaryDir dir;
    IniFile ini(db.writeIni(dir));
    ScriptedMessages messages;
    RunningErrors errors;
    FixedClock clock{QDateTime(LineFixture::day, QTime(9, 0))};
    Tdatalar datalar(ini, messages);
    const RoadSettings settings = datalar.roadSettings();

    TimedLine *line = nullptr;
    CardRoad road(settings, messages, errors, [&line] {
        auto made = std::make_unique<TimedLine>();
        line = made.get();
        return made;
    });
    const CardRoad::Extension decide = passOnRoad(settings, clock, &datalar);
    road.start([&](TerminalService &terminals, DoorConnection &door, ServerWatch &watch) {
        std::unique_ptr<QObject> pass = decide(terminals, door, watch);
        line->startReads(pass.get(), [](int n) { return quint32(1000000 + (n * 37) % 9996); });
        return pass;
    });
    road.startAnnouncement();

    keepBusy(false, 3);
    line->takeDelays();
    keepBusy(false, 10);
    const QList<double> idle = line->takeDelays();
    keepBusy(true, 10);
    const QList<double> busy = line->takeDelays();
    road.stop();

    std::printf("bench_doors: reply delay at 20 reads/s\n");
    printDelays("user interface idle (floor)", idle);
    printDelays("user interface blocked 2 s", busy);
    std::printf("  running errors: %d, unanswered reads: %d\n", errors.count(), errors.droppedReads());
    return busy.isEmpty() ? 1 : 0;
}
