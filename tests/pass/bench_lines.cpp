// How many lines one database server carries: K lines' card roads, each on
// its own thread with its own connection, line number, terminals and door,
// as K line PCs run them, every line read at its full rate of 40 reads a
// second, with 10,000 persons and 2,000,000 stored visits. Per K: the reads
// served, the reply delay at the doors and the server's CPU time per read,
// beside the floor of one round trip and one committed row.

#include "base/runningerrors.h"
#include "data/changehistory.h"
#include "data/inifile.h"
#include "data/sqlscript.h"
#include "data/startsettings.h"
#include "databasefloor.h"
#include "fixedclock.h"
#include "largehistory.h"
#include "linefixture.h"
#include "pass/passservice.h"
#include "scriptedmessages.h"
#include "terminal/cardroad.h"
#include "terminal/passcodes.h"
#include "testdatabase.h"
#include "timedline.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int lineCounts[] = {1, 2, 4, 8, 16};
// A line's terminals send a read every 25 ms when its people queue.
constexpr int readPeriod = 25;
constexpr int warmUpMilliseconds = 3000;
constexpr int periodMilliseconds = 8000;
constexpr double delayGoal = 20;

// Cards 1000000 on belong to the large history's persons; the first few
// of them are met at every line, the rest each at one line only.
constexpr quint32 firstCard = 1000000;
constexpr int persons = 9996;
constexpr int sharedPersons = 40;

// Lines 2 to 16 as lineFixtureRows() gives line 1: entry terminal 1 and exit
// terminal 2 on a door of their own, and group 1 planned on the days after
// the fixture's, so that each K reads on a day of its own.
const char *moreLines = R"(
insert into cihazlar (id, cihazadi, cihazno, cihazadres, hat)
  select 100 + 2 * seq, concat('Giriş ', seq), 1, 17, seq from seq_2_to_16
  union all select 101 + 2 * seq, concat('Çıkış ', seq), 2, 42, seq from seq_2_to_16;
insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id)
  select 100 + seq, concat('WC ', seq), 100 + 2 * seq, 101 + 2 * seq from seq_2_to_16;
insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-16', 1), (1, '2026-12-17', 1), (1, '2026-12-18', 1);
)";

// The card of a line's n-th read: a person's entry, then the same person's
// exit. One visit in ten is of a person every line meets, so that two
// lines now and then decide the same person at once.
quint32 cardOf(int line, int lines, int n)
{
    const quint32 visit = quint32(n / 2);
    if (visit % 10 == 9)
        return firstCard + (visit * 2654435761u + quint32(line) * 40503u) % sharedPersons;
    const int own = (persons - sharedPersons) / lines;
    return firstCard + sharedPersons + (line - 1) * own + (visit * 37) % own;
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// User plus system CPU time of a process so far, in milliseconds.
double cpuMilliseconds(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(stat.fileName()));
    const QByteArray text = stat.readAll();
    // The name in parentheses may hold spaces; the fields counted from the
    // state on follow the last parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000 / double(sysconf(_SC_CLK_TCK));
}

// Busy and idle CPU time of the whole machine so far, in milliseconds.
std::pair<double, double> machineMilliseconds()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        qFatal("Cannot read /proc/stat");
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    double busy = 0;
    double idle = 0;
    // cpu user nice system idle iowait irq softirq steal
    for (int field = 1; field <= 8; ++field)
        (field == 4 || field == 5 ? idle : busy) += fields.value(field).toDouble();
    const double tick = 1000 / double(sysconf(_SC_CLK_TCK));
    return {busy * tick, idle * tick};
}

QString serverPid()
{
    QFile file(QDir(qEnvironmentVariable("NIMBORA_TEST_DB_DIR")).filePath(QStringLiteral("pid")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The test server's pid file %s is missing", qPrintable(file.fileName()));
    return QString::fromLatin1(file.readAll()).trimmed();
}

double at(const QList<double> &sorted, double share)
{
    return sorted.at(qsizetype(double(sorted.size() - 1) * share));
}

// The floor on a plain connection.
void printFloor(const TestDatabase &db)
{
    const QString name = QStringLiteral("floor");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.settings().applyTo(connection);
        if (!connection.open())
            qFatal("%s", qPrintable(connection.lastError().text()));
        DatabaseFloor::measure(connection).print();
    }
    QSqlDatabase::removeDatabase(name);
}

RoadSettings settingsOf(const IniFile &ini, ScriptedMessages &messages)
{
    const std::optional<StartSettings> read = StartSettings::read(ini, messages);
    if (!read)
        qFatal("The line's settings were refused: %s", qPrintable(messages.errors.join(u'\n')));
    return read->road;
}

// One line's program: its settings file and its card road over a timed line.
struct LineProgram
{
    LineProgram(const TestDatabase &db, int hat, ScriptedMessages &messages, RunningErrors &errors)
        : ini(db.writeIni(dir, QStringLiteral("[ayarlar]\nhat=%1\n").arg(hat)))
        , settings(settingsOf(ini, messages))
        , road(settings, messages, errors, [this] {
            auto made = std::make_unique<TimedLine>();
            line = made.get();
            return made;
        })
    {
    }

    QTemporaryDir dir;
    IniFile ini;
    RoadSettings settings;
    TimedLine *line = nullptr;
    CardRoad road;
};

struct Figures
{
    int lines = 0;
    double served = 0;
    double p99 = 0;
};

// K lines read for the warm-up and the period; prints their line of figures.
Figures runLines(const TestDatabase &db, int lines, QDate day, ScriptedMessages &messages, RunningErrors &errors)
{
    // Inside the minute rule's window: a visit entered and left at one
    // moment uses none of it, so the reads stay allowed entries and exits.
    const FixedClock clock{QDateTime(day, QTime(14, 0))};
    std::vector<std::unique_ptr<LineProgram>> programs;
    for (int hat = 1; hat <= lines; ++hat) {
        auto &program = *programs.emplace_back(std::make_unique<LineProgram>(db, hat, messages, errors));
        const CardRoad::Extension decide = passOnRoad(program.settings, clock);
        program.road.start(
            [&program, decide, hat, lines](TerminalService &terminals, DoorConnection &door, ServerWatch &watch) {
                std::unique_ptr<QObject> pass = decide(terminals, door, watch);
                program.line->startReads(
                    pass.get(), [hat, lines](int n) { return cardOf(hat, lines, n); }, readPeriod);
                return pass;
            });
        program.road.startAnnouncement();
    }

    wait(warmUpMilliseconds);
    const QString pid = serverPid();
    for (auto &program : programs) {
        program->line->takeDelays();
        program->line->takeSent();
    }
    const int droppedBefore = errors.droppedReads();
    const int errorsBefore = errors.count();
    const double serverBefore = cpuMilliseconds(pid);
    const double ownBefore = cpuMilliseconds(QStringLiteral("self"));
    const auto [busyBefore, idleBefore] = machineMilliseconds();
    QElapsedTimer period;
    period.start();
    wait(periodMilliseconds);
    QList<double> delays;
    int sent = 0;
    for (auto &program : programs) {
        delays << program->line->takeDelays();
        sent += program->line->takeSent();
    }
    const double seconds = period.nsecsElapsed() / 1e9;
    const double serverCpu = cpuMilliseconds(pid) - serverBefore;
    const double ownCpu = cpuMilliseconds(QStringLiteral("self")) - ownBefore;
    const auto [busyAfter, idleAfter] = machineMilliseconds();
    const double busy = busyAfter - busyBefore;
    const double idle = idleAfter - idleBefore;
    for (auto &program : programs)
        program->road.stop();
    // What the roads reported is posted to this thread.
    QCoreApplication::processEvents();

    Figures figures{lines, delays.size() / seconds, 0};
    const auto answered = double(std::max<qsizetype>(delays.size(), 1));
    std::sort(delays.begin(), delays.end());
    if (!delays.isEmpty())
        figures.p99 = at(delays, 0.99);
    const QString dayText = day.toString(Qt::ISODate);
    const qlonglong entries = db.scalar(QStringLiteral("select count(*) from hareketler where tarih='%1' and "
                                                       "gecisdurum in (%2, %3)")
                                            .arg(dayText)
                                            .arg(EntryAllowed)
                                            .arg(EntryRefused))
                                  .toLongLong();
    const qlonglong allowed =
        db.scalar(QStringLiteral("select count(*) from hareketler where tarih='%1' and gecisdurum=%2")
                      .arg(dayText)
                      .arg(EntryAllowed))
            .toLongLong();
    std::printf("K=%2d: %6.1f reads/s served of %4d offered (%lld answered of %d sent), reply median %.3f ms, "
                "p99 %.3f ms, max %.3f ms\n",
                lines, figures.served, lines * 1000 / readPeriod, delays.size(), sent,
                delays.isEmpty() ? 0 : at(delays, 0.5), figures.p99, delays.isEmpty() ? 0 : delays.last());
    std::printf("      CPU per read: server %.3f ms, roads %.3f ms; unanswered reads %d, running errors %d; "
                "entries allowed %lld of %lld\n",
                serverCpu / answered, ownCpu / answered, errors.droppedReads() - droppedBefore,
                errors.count() - errorsBefore, allowed, entries);
    // Whatever else runs on the machine takes its cores from the server and the roads.
    std::printf("      machine: %.0f%% of its CPU idle, other programs %.0f ms CPU a second\n",
                100 * idle / std::max(busy + idle, 1.0), std::max(busy - serverCpu - ownCpu, 0.0) / seconds);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer setup;
    setup.start();
    TestDatabase db;
    // Filled without the change history's triggers, which millions of
    // fixture rows would only slow; the reads run with them, as at a plant.
    const QString filling = ChangeHistory::dropTriggerScript() + u';' + lineFixtureRows() + u';'
        + QString::fromUtf8(moreLines) + u';' + QString::fromUtf8(largeHistorySql) + u';'
        + ChangeHistory::triggerScript();
    for (const QString &statement : splitSqlScript(filling))
        db.exec(statement);
    db.exec(QStringLiteral("analyze table personel_kartlari, personel_giriscikis, cihazlar, kapilar"));
    std::fprintf(stderr, "filled in %.1f s: %lld persons, %lld visits\n", setup.elapsed() / 1000.0,
                 db.scalar(QStringLiteral("select count(*) from personel_kartlari")).toLongLong(),
                 db.scalar(QStringLiteral("select count(*) from personel_giriscikis")).toLongLong());

    std::printf("bench_lines: K lines on one server, each read at %d reads/s, %d s per K after %d s\n",
                1000 / readPeriod, periodMilliseconds / 1000, warmUpMilliseconds / 1000);
    printFloor(db);
    ScriptedMessages messages;
    RunningErrors errors;
    QList<Figures> all;
    for (int k = 0; k < int(std::size(lineCounts)); ++k)
        all << runLines(db, lineCounts[k], LineFixture::day.addDays(k), messages, errors);

    int largest = 0;
    bool broken = false;
    for (const Figures &figures : all) {
        if (figures.served <= 0)
            broken = true;
        else if (figures.p99 < delayGoal)
            largest = std::max(largest, figures.lines);
    }
    if (!errors.latest().isEmpty())
        std::printf("  latest running error: %s\n", qPrintable(errors.latest()));
    for (const QString &text : messages.errors + messages.warnings)
        std::printf("  message: %s\n", qPrintable(text));
    std::printf("largest K with p99 under %.0f ms: %d\n", delayGoal, largest);
    return broken ? 1 : 0;
}
