// The doors while the database does not answer: the card road answers 20
// reads a second from the fake line, 10,000 persons with a visit each today,
// first with the server up (the floor), then with it stopped, deciding from
// the held copy and journaling each read before its reply. Then 10,000 reads
// journaled with the server stopped are stored once it is back, beside the
// server writing as many rows on its own. On a server of its own: stopping
// the shared one would fail whatever runs beside it.
//
// BENCH_OFFLINE_SECONDS (60) is the length of the online and offline phases.

#include "base/runningerrors.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/sqlscript.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "linefixture.h"
#include "pass/passservice.h"
#include "scriptedmessages.h"
#include "terminal/cardroad.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Person p carries card firstCard + p. This matches the seq_1000000_to_1009999 rows that workplace
// inserts.
constexpr int persons = 10000;
constexpr quint32 firstCard = 1000000;
// These are fed 100 at a time, so this must stay a multiple of 100. Otherwise the feeding
// overshoots and the journaledBefore check fails.
constexpr int replayedReads = 10000;
// Each person leaves this many entries after entering.
constexpr int visitLength = 10;

// Each visit enters at 25200 + id % 1800 seconds and leaves 420 seconds later. For id 5 that is
// 07:00:05 to 07:07:05. Visits are made only for card rows whose id is above 3.
const char *workplace = R"(
insert into personel_kartlari (kartno, adi, soyadi, hesap_kod)
  select lpad(seq, 10, '0'), concat('Ad', seq), concat('Soyad', seq), 1 from seq_1000000_to_1009999;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, cikisvarmi,
                                 ellegiris, ellecikis, mesaj)
  select id, kartno, '2026-12-14', sec_to_time(25200 + id % 1800), sec_to_time(25620 + id % 1800), 1, 7, 1, 0, 0, 1
  from personel_kartlari where id > 3;
analyze table personel_kartlari, personel_giriscikis;
)";

// Starts and stops the server of this benchmark's own.
bool server(const char *command)
{
    // The script gets a null stdin, so it can never wait on input. It counts as succeeding only if
    // it finishes within 120 s with a normal exit and code 0.
    QProcess script;
    script.setStandardInputFile(QProcess::nullDevice());
    script.start(QStringLiteral(PRIVATE_MARIADB), {QString::fromLatin1(command), QStringLiteral(OWN_SERVER_DIR)});
    if (script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0)
        return true;
    std::fprintf(stderr, "private-mariadb %s failed: %s\n", command, script.readAllStandardError().constData());
    return false;
}

// This is declared first in main, so it is destroyed last: after UpAtEnd has restarted the server
// and after the test database has been dropped. The environment variable is set before
// TestDatabase is built, so that TestDatabase can read it.
struct StartedServer
{
    StartedServer()
    {
        started = server("start");
        qputenv("NIMBORA_TEST_DB_DIR", OWN_SERVER_DIR);
    }
    ~StartedServer() { server("stop"); }
    bool started = false;
};

// The test database is dropped on its way out, which needs the server up
// whichever phase ended the run.
struct UpAtEnd
{
    // This is declared after the database in main, so it runs before the database's destructor.
    ~UpAtEnd() { server("start"); }
};

// Times each read from its arrival on the line to its reply, which the road
// writes before the arrival's handler returns; counts the reads it leaves
// unanswered. Used on the road's thread, but for takeDelays().
class TimedLine : public FakeSerialLine
{
public:
    bool write(const QByteArray &bytes) override
    {
        // A pending read's delay is recorded only on its first reply write. Resetting m_sentAt
        // keeps any later write for the same read out of the figures.
        if (m_sentAt >= 0) {
            const QMutexLocker lock(&m_mutex);
            m_delays << (clock.nsecsElapsed() - m_sentAt) / 1e6;
            m_sentAt = -1;
            ++replies;
        }
        return FakeSerialLine::write(bytes);
    }
    void send(const QByteArray &frame)
    {
        m_sentAt = clock.nsecsElapsed();
        // feed() runs the road's handler synchronously. If m_sentAt is still set after it returns,
        // no reply was written.
        feed(frame);
        if (m_sentAt >= 0) {
            ++unanswered;
            m_sentAt = -1;
        }
    }
    QList<double> takeDelays()
    {
        // The main thread drains the delays while the road thread appends to them. The counters
        // are instead read through blocking calls onto the road thread.
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_delays, {});
    }

    QElapsedTimer clock;
    int replies = 0;
    int unanswered = 0;

private:
    qint64 m_sentAt = -1;
    QMutex m_mutex;
    QList<double> m_delays;
};

// What the benchmark keeps on the road's thread.
struct Doors
{
    // Shows the next card, one second of the day after the last: each
    // person enters and leaves visitLength reads later.
    void read()
    {
        // The clock moves one second each read. Even reads enter and odd reads leave. Read 20 lets
        // person 10 in, and read 21 lets out person (10 − 10) % 10000 = 0, who entered at read 0.
        // Adding persons keeps early exits non-negative: read 1 lets out person 9990.
        clock->moment = clock->moment.addSecs(1);
        const bool entering = next % 2 == 0;
        const int person = (next / 2 - (entering ? 0 : visitLength) + persons) % persons;
        line->send(cardFrame(entering ? 1 : 2, firstCard + person));
        ++next;
    }

    FixedClock *clock = nullptr;
    TimedLine *line = nullptr;
    PassService *pass = nullptr;
    QTimer *reads = nullptr;
    int next = 0;
    // journaled is counted from PassService::readJournaled.
    int journaled = 0;
    // Both times come from the line's clock in nanoseconds; −1 means the time has not been
    // recorded yet.
    qint64 reconnectedAt = -1;
    qint64 storedAt = -1;
};

struct Figures
{
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// This takes a copy and sorts it. With 1200 delays the median is element 600 and the p99 is
// element 1188. An empty list prints "no replies" and returns zeros.
Figures print(const char *what, QList<double> delays)
{
    if (delays.isEmpty()) {
        std::printf("  %-32s no replies\n", what);
        return {};
    }
    std::sort(delays.begin(), delays.end());
    const auto n = delays.size();
    const Figures figures{delays.at(n / 2), delays.at(n * 99 / 100), delays.last()};
    std::printf("  %-32s %5lld reads, median %.3f ms, p99 %.3f ms, max %.3f ms\n", what, n, figures.median, figures.p99,
                figures.max);
    return figures;
}

const char *verdict(bool met)
{
    return met ? "met" : "NOT met";
}

// Rows per second the server alone takes as the replay hands them over: 200
// one-row inserts a transaction, each transaction one round trip.
double serverAloneRowsPerSecond(const ConnectionSettings &login, int rows)
{
    const QString name = QStringLiteral("floor");
    double perSecond = 0;
    {
        // The connection and the query live in this block so they are gone before removeDatabase()
        // is called.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        login.applyTo(connection);
        QSqlQuery query(connection);
        if (!connection.open() || !query.exec(QStringLiteral("create table floor_rows like hareketler")))
            qFatal("floor: %s", qPrintable(QString(connection.lastError().text() + query.lastError().text())));
        QElapsedTimer timer;
        timer.start();
        // Each batch is one round trip. The last batch may be shorter, since it stops at rows.
        for (int first = 0; first < rows; first += JournalReplay::batchSize) {
            QStringList statements{QStringLiteral("start transaction")};
            for (int n = first; n < std::min(rows, first + JournalReplay::batchSize); ++n)
                statements << QStringLiteral("insert into floor_rows (kartno, isim, tarih, saat, cihaz, kapi, "
                                             "gecisdurum, durummesaj, hat, okuma_no, cevrimdisi) values ('%1', "
                                             "'Ad', '2026-12-14', '09:00:00', 1, 7, 1, 1, 1, %2, 1)")
                                  .arg(firstCard + n % persons, 10, 10, QLatin1Char('0'))
                                  .arg(n);
            statements << QStringLiteral("commit");
            bool stored = query.exec(statements.join(u';'));
            // Each statement's result is drained so that an error in a later statement of the
            // batch shows up in lastError().
            while (stored && query.nextResult()) { }
            if (!stored || query.lastError().isValid())
                qFatal("floor: %s", qPrintable(query.lastError().text()));
        }
        // The rate counts only the batched inserts. Creating and dropping the table fall outside
        // the timer.
        perSecond = rows / (timer.nsecsElapsed() / 1e9);
        query.exec(QStringLiteral("drop table floor_rows"));
    }
    QSqlDatabase::removeDatabase(name);
    return perSecond;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("BENCH_OFFLINE_SECONDS", &given);
    // The default of 60 is used when the variable is unset, unparsable or not positive.
    const int seconds = given && asked > 0 ? asked : 60;
    const StartedServer own;
    if (!own.started)
        return 1;
    TestDatabase db;
    const UpAtEnd upAtEnd;
    for (const QString &statement : splitSqlScript(lineFixtureRows() + u';' + QString::fromUtf8(workplace)))
        db.exec(statement);
    QTemporaryDir dir;
    IniFile ini(db.writeIni(dir));
    ScriptedMessages messages;
    RunningErrors errors;
    FixedClock clock{QDateTime(LineFixture::day, QTime(8, 0))};
    Tdatalar datalar(ini, messages);
    const RoadSettings settings = datalar.roadSettings();
    if (!settings.cevrimdisikarar) {
        std::fprintf(stderr, "offline deciding is off by default\n");
        return 1;
    }

    Doors doors;
    doors.clock = &clock;
    // The road builds the line through this factory; doors.line is only valid once the road has
    // made it.
    CardRoad road(settings, messages, errors, [&doors] {
        auto made = std::make_unique<TimedLine>();
        doors.line = made.get();
        return made;
    });
    road.start([&](TerminalService &terminals, DoorConnection &door, ServerWatch &watch) {
        // Before the service's own handler, which stores the journal.
        QObject::connect(&door, &WatchedConnection::reconnected,
                         [&doors] { doors.reconnectedAt = doors.line->clock.nsecsElapsed(); });
        auto pass = std::make_unique<PassService>(terminals, door, watch, settings, clock);
        doors.pass = pass.get();
        QObject::connect(pass.get(), &PassService::readJournaled, [&doors] { ++doors.journaled; });
        // storedAt is recorded only when a stored journal leaves no reads waiting, so it marks
        // when the whole backlog was written.
        QObject::connect(pass.get(), &PassService::journalStored, [&doors] {
            if (doors.pass->waitingReads() == 0)
                doors.storedAt = doors.line->clock.nsecsElapsed();
        });
        // The timer has pass as its parent, so it lives on the road's thread. A 50 ms interval
        // gives 20 reads a second.
        doors.reads = new QTimer(pass.get());
        doors.reads->setInterval(50);
        QObject::connect(doors.reads, &QTimer::timeout, [&doors] { doors.read(); });
        // The clock starts before the line opens, so the first read's delay is measured from a
        // running clock.
        doors.line->clock.start();
        doors.line->open();
        return std::unique_ptr<QObject>(std::move(pass));
    });
    road.startAnnouncement();
    const auto onRoad = [&doors](auto step) {
        // This blocks until the step has run on the pass service's thread. It therefore needs
        // doors.pass to be set, and it must be called from the main thread.
        QMetaObject::invokeMethod(doors.pass, step, Qt::BlockingQueuedConnection);
    };
    const auto waitingReads = [&] {
        int waiting = 0;
        onRoad([&] { waiting = doors.pass->waitingReads(); });
        return waiting;
    };
    const auto phase = [&](int phaseSeconds) {
        QTest::qWait(phaseSeconds * 1000);
        return doors.line->takeDelays();
    };

    bool holds = false;
    // Offline deciding needs the held copy of the day, so reads wait until heldSince() is valid,
    // for up to 30 s.
    if (!QTest::qWaitFor(
            [&] {
                onRoad([&] { holds = doors.pass->heldSince().isValid(); });
                return holds;
            },
            30000)) {
        std::fprintf(stderr, "the road never held the day: %s\n", qPrintable(errors.latest()));
        return 1;
    }

    onRoad([&] { doors.reads->start(); });
    // The first reads pay for cold caches; the floor starts after them.
    phase(2);
    const QList<double> online = phase(seconds);
    if (!server("stop"))
        return 1;
    // These are the delays recorded while the stop command ran; they are kept apart from both
    // phases.
    const QList<double> stopping = doors.line->takeDelays();
    const QList<double> offline = phase(seconds);
    if (!server("start"))
        return 1;
    // The offline phase's journal must be fully stored within 60 s.
    const bool caughtUp = QTest::qWaitFor([&] { return waitingReads() == 0; }, 60000);
    // Two more seconds at 20 reads a second are timed after the catch-up.
    const QList<double> back = phase(2);
    onRoad([&] { doors.reads->stop(); });

    if (!server("stop"))
        return 1;
    QElapsedTimer journaling;
    journaling.start();
    // With the timer stopped, the reads come in blocks of 100 per blocking call. The journaling
    // time therefore covers only the road's own work.
    for (int fed = 0; fed < replayedReads; fed += 100) {
        onRoad([&] {
            for (int n = 0; n < 100; ++n)
                doors.read();
        });
    }
    const double journalingSeconds = journaling.elapsed() / 1000.0;
    doors.line->takeDelays();
    // The reads waiting now are the ones journaled while the server was stopped.
    const int journaledBefore = waitingReads();
    // This clears the earlier completion time, so only the replay's completion counts. The
    // reconnection overwrites reconnectedAt.
    onRoad([&] { doors.storedAt = -1; });
    if (!server("start"))
        return 1;
    // The replay has up to 300 s to empty the journal.
    const bool replayed = QTest::qWaitFor([&] { return waitingReads() == 0; }, 300000);
    qint64 reconnectedAt = -1;
    qint64 storedAt = -1;
    int replies = 0;
    int unanswered = 0;
    int journaled = 0;
    onRoad([&] {
        reconnectedAt = doors.reconnectedAt;
        storedAt = doors.storedAt;
        replies = doors.line->replies;
        unanswered = doors.line->unanswered;
        journaled = doors.journaled;
    });
    road.stop();

    // The stops cut the test database's connection.
    db.reconnect();
    const int rows = db.scalar("select count(*) from hareketler").toInt();
    // If the number of distinct (hat, okuma_no) pairs equals the row count, no read was stored
    // twice.
    const int keys = db.scalar("select count(distinct hat, okuma_no) from hareketler").toInt();
    const int offlineRows = db.scalar("select count(*) from hareketler where cevrimdisi=1").toInt();
    // The floor is measured after the road has stopped, so the server takes only these inserts.
    const double floorRate = serverAloneRowsPerSecond(db.settings(), replayedReads);

    std::printf("bench_offline: reply delay at 20 reads/s for %d s each, %d persons\n", seconds, persons);
    const Figures up = print("server up (floor)", online);
    const Figures down = print("server stopped", offline);
    print("while the server shut down", stopping);
    print("server back, journal stored", back);
    // The bound is the lower of 20 ms and the online p99 plus 5 ms. An online p99 of 3.2 gives
    // 8.2; one of 18 gives 20.
    const double bound = std::min(20.0, up.p99 + 5);
    std::printf("  goal: offline p99 under 20 ms and at most online p99 + 5 ms (%.3f ms): %s\n", bound,
                verdict(!offline.isEmpty() && down.p99 < 20 && down.p99 <= up.p99 + 5));
    std::printf("  %d reads journaled with the server stopped in %.1f s (%.2f ms a read)\n", journaledBefore,
                journalingSeconds, journalingSeconds * 1000 / std::max(1, journaledBefore));
    const double replaySeconds = (storedAt - reconnectedAt) / 1e9;
    // The rate is zero when the journal did not empty or storedAt does not follow the
    // reconnection. A storedAt still at −1 is one such case.
    const double replayRate = replayed && storedAt > reconnectedAt ? journaledBefore / replaySeconds : 0;
    if (replayRate > 0)
        std::printf("  replay: %d reads stored in %.2f s from the reconnection, %.0f reads/s\n", journaledBefore,
                    replaySeconds, replayRate);
    else
        std::printf("  replay: the journal was not stored\n");
    std::printf("  floor: the server alone writes %d movement rows, %d a transaction, at %.0f rows/s\n", replayedReads,
                JournalReplay::batchSize, floorRate);
    std::printf("  goal: replay at least 1,000 reads/s: %s\n", verdict(replayRate >= 1000));
    std::printf("  answered reads %d, movement rows %d (%d decided offline, %d journaled), unanswered reads %d\n",
                replies, rows, offlineRows, journaled, unanswered + errors.droppedReads());
    std::printf("  running errors: %d, latest: %s\n", errors.count(), qPrintable(errors.latest()));

    // The run fails if any phase had no replies, if the journal was not stored, if a read was
    // unanswered or dropped, or if the rows fail to match one a reply and one a key.
    const bool broken = online.isEmpty() || offline.isEmpty() || !caughtUp || !replayed
        || journaledBefore != replayedReads || unanswered > 0 || errors.droppedReads() > 0 || rows != replies
        || keys != rows;
    return broken ? 1 : 0;
}
