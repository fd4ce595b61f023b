// Month-end on years of history: 2,000 persons with five visits on every
// day of five years (about 18 million visits) and as many stored results. Then the reports of November 2026 for every
// person, as "nimbora-admin report --all" makes them: the general report and the detailed report written as PDF, each
// recomputing the month first. Beside each, its floor: one plain read of the rows the run cannot do without.
// Last, the doors during a month-end run: the card road answers 20 reads a second from a fake line while the month
// of every person is computed again, beside its floor, the same reads with nothing else going on.

#include "deductionfixture.h"

#include "base/runningerrors.h"
#include "data/changehistory.h"
#include "data/databaseerror.h"
#include "data/quotedlist.h"
#include "data/sqlscript.h"
#include "deductions/report/qrapor.h"
#include "deductions/report/reportrun.h"
#include "fixedclock.h"
#include "pass/passservice.h"
#include "terminal/cardroad.h"
#include "timedline.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>
#include <thread>

namespace {

const QDate monthStart(2026, 11, 1);
const QDate monthEnd(2026, 11, 30);

// Five visits v of every person p on every day d of the five years up to
// monthEnd.
const char *visits = R"(
  seq_0_to_1825 d cross join seq_1_to_2000 p cross join seq_0_to_4 v)";

// Into empty tables with these checks off, InnoDB sorts the rows and builds
// each index once instead of inserting 10 million keys one by one.
const char *bulk = "set session unique_checks=0, foreign_key_checks=0;";

QString workplace()
{
    return QString::fromUtf8(bulk) + QStringLiteral(R"(
insert into gun (id, aciklama) values (1, 'Hafta İçi');
insert into cihazlar (id, cihazadi, cihazno, cihazadres) values (1, 'Giriş', 1, 17), (2, 'Çıkış', 2, 42);
insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (7, 'WC', 1, 2);
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values
  (1, 1, '07:00', '12:00', '00:10', 2), (1, 2, '12:00', '18:00', '00:30', 0);
insert into plan (grup_id, tarih, gun_id) select 1, date_sub('2026-11-30', interval seq day), 1 from seq_0_to_1825;
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1)
  select seq, lpad(seq, 10, '0'), concat('Ad', seq), concat('Soyad', seq), 1, 150 from seq_1_to_2000;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, cikisvarmi, ellegiris, ellecikis, mesaj)
  select p.seq, lpad(p.seq, 10, '0'), date_sub('2026-11-30', interval d.seq day),
         sec_to_time(28800 + v.seq * 5400 + (p.seq * 37 + d.seq * 101) % 3600),
         sec_to_time(28800 + v.seq * 5400 + (p.seq * 37 + d.seq * 101) % 3600 + 300 + (p.seq + d.seq + v.seq) % 900),
         1, 7, 1, 0, 0, 7
  from)")
        + QString::fromUtf8(visits);
}

QString history()
{
    return QString::fromUtf8(bulk) + QStringLiteral(R"(
insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj)
  select p.seq, lpad(p.seq, 10, '0'), date_sub('2026-11-30', interval d.seq day), sec_to_time(28800 + v.seq * 5400),
         sec_to_time(29400 + v.seq * 5400), 1, '00:10:00', 1, '00:10:00', '00:00:00', 0, 7
  from)")
        + QString::fromUtf8(visits);
}

// The stored results, on a connection of its own beside the visits: the
// two tables fill at once.
void fillHistory(const ConnectionSettings &settings)
{
    const QString name = QStringLiteral("history");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        settings.applyTo(connection, ConnectionSettings::QueryWait::Unbounded);
        if (!connection.open())
            qFatal("Cannot open the history connection: %s", qPrintable(connection.lastError().text()));
        QSqlQuery query(connection);
        for (const QString &statement : splitSqlScript(history()))
            if (!query.exec(statement))
                qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

template<typename Run> double seconds(Run run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return clock.nsecsElapsed() / 1e9;
}

// One report as the administrator's tool makes it, phase by phase.
struct Report
{
    double compute = 0, query = 0, write = 0;
    qsizetype pages = 0;

    double total() const { return compute + query + write; }
};

Report report(DeductionFixture &f, int raportipi, const QList<qlonglong> &personIds, const QString &pdf)
{
    Report timed;
    timed.compute = seconds([&] {
        ReportRun(f.datalar->baglanti(), f.deductionRun(), f.messages)
            .compute(ReportKind(raportipi), personIds, monthStart, monthEnd);
    });
    Tqrapor qrapor(f.datalar->baglanti(), f.messages);
    timed.query = seconds([&] { qrapor.open(ReportKind(raportipi), personIds, monthStart, monthEnd); });
    timed.write = seconds([&] {
        if (!qrapor.exportTo(pdf, Tqrapor::Pdf))
            qFatal("Cannot write %s", qPrintable(pdf));
    });
    timed.pages = paginate(qrapor.layout()).size();
    std::fprintf(stderr, "report %d: computing %.2f s, queries and layout %.2f s, PDF of %lld pages %.2f s\n",
                 raportipi, timed.compute, timed.query, timed.pages, timed.write);
    return timed;
}

// The month's rows of every person, read as plainly as the table allows:
// by its (personel_id, tarih) index, a few hundred persons a statement.
qint64 plainRead(const QSqlDatabase &connection, const QString &select)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    qint64 rows = 0;
    for (int first = 1; first <= 2000; first += 500) {
        QStringList ids;
        for (int id = first; id < first + 500; ++id)
            ids << QString::number(id);
        execOrThrow(query,
                    select + QStringLiteral(" where personel_id in ") + quotedList(*connection.driver(), ids)
                        + QStringLiteral(" and tarih between \"2026-11-01\" and \"2026-11-30\""));
        while (query.next())
            ++rows;
    }
    return rows;
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The reply delays at the door, idle and during a recomputation of the month for everyone, as the report window
// starts it on the user-interface thread.
void doorsDuringARun(DeductionFixture &f, const QList<qlonglong> &everyone)
{
    const FixedClock clock{QDateTime(monthEnd, QTime(9, 0))};
    const RoadSettings settings = f.datalar->roadSettings();
    RunningErrors errors;
    TimedLine *line = nullptr;
    CardRoad road(settings, f.messages, errors, [&line] {
        auto made = std::make_unique<TimedLine>();
        line = made.get();
        return made;
    });
    const CardRoad::Extension decide = passOnRoad(settings, clock);
    road.start([&](TerminalService &terminals, DoorConnection &door, ServerWatch &watch) {
        std::unique_ptr<QObject> pass = decide(terminals, door, watch);
        line->startReads(pass.get(), [](int n) { return quint32(1 + (n * 37) % 2000); });
        return pass;
    });
    road.startAnnouncement();

    wait(3000);
    line->takeDelays();
    wait(10000);
    const QList<double> idle = line->takeDelays();
    const double running = seconds([&] {
        ReportRun(f.datalar->baglanti(), f.deductionRun(), f.messages)
            .compute(ReportKind::Genel, everyone, monthStart, monthEnd);
    });
    const QList<double> during = line->takeDelays();
    road.stop();

    std::printf("bench_monthend: door reply delay at 20 reads/s\n");
    printDelays("nothing else running (floor)", idle);
    printDelays("month-end run of 2,000 persons", during);
    std::printf("  the run took %.2f s; running errors: %d, unanswered reads: %d\n", running, errors.count(),
                errors.droppedReads());
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    DeductionFixture f({});
    std::thread results(fillHistory, f.db.settings());
    // Filled without the change history's triggers: millions of fixture
    // rows are no one's changes. The month-end runs with them, as a plant's does.
    for (const QString &statement :
         splitSqlScript(ChangeHistory::dropTriggerScript() + workplace() + u';' + ChangeHistory::triggerScript()))
        f.db.exec(statement);
    results.join();
    f.db.exec(
        QStringLiteral("analyze table personel_kartlari, personel_giriscikis, hesapsonuc, plan, mola, gun_detay"));
    std::fprintf(stderr, "filled in %.1f s: %lld visits, %lld results\n", clock.elapsed() / 1000.0,
                 f.db.scalar("select count(*) from personel_giriscikis").toLongLong(),
                 f.db.scalar("select count(*) from hesapsonuc").toLongLong());

    const QString pdf = f.dir.filePath(QStringLiteral("rapor.pdf"));
    try {
        const QList<qlonglong> everyone = ReportRun(f.datalar->baglanti(), f.deductionRun(), f.messages).everyone();
        const QSqlDatabase &connection = f.datalar->baglanti();
        const auto floorRead = [&](const QString &sql, qint64 &rows) {
            return seconds([&] { rows = plainRead(connection, sql); });
        };
        qint64 visits = 0;
        const double visitFloor =
            floorRead(QStringLiteral("select tarih, giris_saat, cikis_saat, mesaj from personel_giriscikis"), visits);
        const Report general = report(f, 2, everyone, pdf);
        qint64 stored = 0;
        const double resultFloor = floorRead(
            QStringLiteral("select id, personel_id, tarih, giris_saat, cikis_saat, sureasimi, kesinti from hesapsonuc"),
            stored);
        const Report detailed = report(f, 1, everyone, pdf);
        std::printf("bench_monthend: general report of 2,000 persons' month %.2f s (goal 8; floor, reading "
                    "their %lld visits of the month: %.2f s)\n",
                    general.total(), visits, visitFloor);
        std::printf("bench_monthend: detailed report as PDF, %lld pages, %.2f s (goal 25; floor, reading their "
                    "%lld results of the month: %.2f s)\n",
                    detailed.pages, detailed.total(), stored, resultFloor);
        doorsDuringARun(f, everyone);
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    if (!f.messages.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(f.messages.errors.join(u'\n')));
        return 1;
    }
    return 0;
}
