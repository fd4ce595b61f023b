// Time from a card frame's arrival at the receive handler to its reply on
// the line, with 10,000 persons and 2,000,000 stored visits.

#include "data/changehistory.h"
#include "data/sqlscript.h"
#include "databasefloor.h"
#include "largehistory.h"
#include "linefixture.h"
#include "readsteps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

class TimedLine : public FakeSerialLine
{
public:
    bool write(const QByteArray &bytes) override
    {
        repliedAt = clock.nsecsElapsed();
        return FakeSerialLine::write(bytes);
    }
    QElapsedTimer clock;
    qint64 repliedAt = -1;
};

const char *breaks = R"(
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30');
analyze table personel_kartlari, personel_giriscikis;
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer setup;
    setup.start();
    // Filled without the history's triggers: the fixture's rows are no one's
    // changes, and millions of them would only slow the filling.
    LineFixture f(ChangeHistory::dropTriggerScript() + QString::fromUtf8(largeHistorySql) + QString::fromUtf8(breaks));
    std::fprintf(stderr, "filled in %.1f s: %lld persons, %lld visits\n", setup.elapsed() / 1000.0,
                 f.scalar("select count(*) from personel_kartlari").toLongLong(),
                 f.scalar("select count(*) from personel_giriscikis").toLongLong());

    TimedLine port;
    const RoadSettings settings = f.datalar->roadSettings();
    TerminalService terminals(port, settings.comport, *f.door, f.errors, f.messages, [] {});
    PassService pass(terminals, *f.door, *f.watch, settings, f.clock);
    terminals.startAnnouncement();
    port.open();

    // The same reads without the change history's triggers and with them,
    // twice over, so that neither side gains from a warmer server.
    QRandomGenerator random(7);
    const int reads = 1000;
    int served = 0;
    const auto measure = [&](const char *label) {
        QList<double> millis;
        QList<double> byKind[3];
        for (int i = 0; i < reads; ++i, ++served) {
            const int kind = i % 10;
            const quint32 card = kind == 9 ? 555 : 1000000 + random.bounded(9996);
            const int terminal = kind < 6 ? 1 : kind < 9 ? 2 : 3;
            f.clock.moment = QDateTime(LineFixture::day, QTime(7, 0).addSecs(served * 8));
            port.repliedAt = -1;
            port.clock.start();
            port.feed(cardFrame(terminal, card));
            if (port.repliedAt < 0)
                qFatal("no reply to read %d: %s", served, qPrintable(f.errors.latest()));
            millis << port.repliedAt / 1e6;
            // The live list's share is the user-interface thread's, not the door's.
            app.processEvents();
            byKind[kind < 6 ? 0 : kind < 9 ? 1 : 2] << port.repliedAt / 1e6;
        }
        std::sort(millis.begin(), millis.end());
        const char *names[3] = {"entries", "exits", "no door"};
        for (int k = 0; k < 3; ++k) {
            std::sort(byKind[k].begin(), byKind[k].end());
            std::printf("  %-8s %4lld reads, median %.3f ms, p99 %.3f ms\n", names[k], byKind[k].size(),
                        byKind[k].at(byKind[k].size() / 2), byKind[k].at(byKind[k].size() * 99 / 100));
        }
        std::printf("bench_pass %s: %d reads, median %.3f ms, p99 %.3f ms, max %.3f ms\n", label, reads,
                    millis.at(reads / 2), millis.at(reads * 99 / 100), millis.last());
        return std::pair{millis.at(reads / 2), millis.at(reads * 99 / 100)};
    };
    const auto runScript = [&f](const QString &script) {
        for (const QString &statement : splitSqlScript(script))
            f.db.exec(statement);
    };
    std::pair<double, double> read;
    for (int round = 0; round < 2; ++round) {
        runScript(ChangeHistory::dropTriggerScript());
        measure("without history triggers");
        runScript(ChangeHistory::triggerScript());
        // As a plant's database runs.
        read = measure("with history triggers");
    }
    // The first read after a rule change reads the rules anew, persons and
    // cards included; any client's change costs each line's next read this.
    QList<double> afterChange;
    for (int i = 0; i < 21; ++i, ++served) {
        f.db.exec(i % 2 == 0 ? "insert into mola (gun_id, basla, bitis) values (1, '23:00', '23:01')"
                             : "delete from mola where basla = '23:00'");
        f.clock.moment = QDateTime(LineFixture::day, QTime(7, 0).addSecs(served * 8));
        port.repliedAt = -1;
        port.clock.start();
        port.feed(cardFrame(1, 1000000 + random.bounded(9996)));
        if (port.repliedAt < 0)
            qFatal("no reply after a rule change: %s", qPrintable(f.errors.latest()));
        afterChange << port.repliedAt / 1e6;
        app.processEvents();
    }
    std::sort(afterChange.begin(), afterChange.end());
    std::printf("  first read after a rule change: median %.3f ms, max %.3f ms\n", afterChange.at(afterChange.size() / 2),
                afterChange.last());

    ReadSteps steps(f);
    steps.run(reads, random);
    steps.print();
    std::printf("  history rows written by the road: %lld\n",
                f.scalar("select count(*) from degisiklikler where tablo='personel_giriscikis'").toLongLong());

    const DatabaseFloor floor = DatabaseFloor::measure(f.door->baglanti(), reads);
    floor.print();
    std::printf("  read / (select 1 + insert): median %.1f (goal 1.5), p99 %.1f (goal 2)\n",
                read.first / (floor.selectMedian + floor.insertMedian),
                read.second / (floor.selectP99 + floor.insertP99));
    return 0;
}
