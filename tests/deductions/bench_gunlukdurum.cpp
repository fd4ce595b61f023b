// Time of one reading of the day's state window (query, day computation of
// the persons inside, list and chart) with 10,000 persons, 2,000,000 stored
// visits of earlier days and 3,000 visits today, 300 of them still open.

#include "largehistory.h"
#include "linefixture.h"

#include "deductions/gunlukdurumform.h"
#include "deductions/gunlukdurumsorgusu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

// Today's rows: persons 4 to 3003 make 3,000 visits on 2026-12-14. Each enters 28,800 + (seq·53
// mod 25,200) seconds after midnight and leaves 300 s later. Every tenth person (seq divisible by
// 10) gets a null exit and cikisvarmi false, which gives 300 open visits. The analyze refreshes
// the table statistics after the large fill.
const char *today = R"(
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, cikisvarmi, ellegiris, ellecikis, mesaj)
  select seq, lpad(seq + 999996, 10, '0'), '2026-12-14', sec_to_time(28800 + (seq * 53) % 25200),
         if(seq % 10 = 0, null, sec_to_time(28800 + (seq * 53) % 25200 + 300)), 1, 7, seq % 10 <> 0, 0, 0, 0
  from seq_4_to_3003;
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30');
analyze table personel_kartlari, personel_giriscikis, plan, mola, gun_detay;
)";

// Asks the server, through EXPLAIN, which index it plans to use for today's rows and returns the
// key column. Returns "?" when the query yields no row.
QString indexOfTodaysRows(const QSqlDatabase &connection)
{
    QSqlQuery explain(connection);
    explain.exec(QStringLiteral("explain select id from personel_giriscikis where tarih=\"2026-12-14\""));
    return explain.next() ? explain.value(QStringLiteral("key")).toString() : QStringLiteral("?");
}

// Runs the callable the given number of times and returns the times in milliseconds, sorted
// ascending. The caller reads the median at times/2 and the maximum at last(); with 50 runs the
// median is element 25.
template<typename Run> QList<double> timed(int times, Run run)
{
    QList<double> millis;
    QElapsedTimer timer;
    for (int i = 0; i < times; ++i) {
        timer.start();
        run();
        millis << timer.nsecsElapsed() / 1e6;
    }
    std::sort(millis.begin(), millis.end());
    return millis;
}

} // namespace

int main(int argc, char *argv[])
{
    // A QApplication, not a QCoreApplication, because the bench shows a form.
    QApplication app(argc, argv);
    QElapsedTimer setup;
    setup.start();
    LineFixture f(QString::fromUtf8(largeHistorySql) + QString::fromUtf8(today));
    std::fprintf(stderr, "filled in %.1f s: %lld persons, %lld visits, %lld today\n", setup.elapsed() / 1000.0,
                 f.scalar("select count(*) from personel_kartlari").toLongLong(),
                 f.scalar("select count(*) from personel_giriscikis").toLongLong(),
                 f.scalar("select count(*) from personel_giriscikis where tarih='2026-12-14'").toLongLong());
    // The clock is frozen at 16:00, after every one of today's entries (the latest is just before
    // 15:00), so each reading sees the same moment.
    f.clock.moment = QDateTime(LineFixture::day, QTime(16, 0));

    GunlukDurumSorgusu sorgu(f.datalar->baglanti(), {f.datalar->ekcikissaat(), f.datalar->kotaasimi()});
    // One untimed reading, printed with the index in use, as a check that the data came out as
    // intended.
    const GunlukDurum durum = sorgu.oku(f.clock.now());
    std::fprintf(stderr, "today: %d visits, %lld inside, %d over the limit; date index used: %s\n", durum.ziyaretSayisi,
                 durum.iceride.size(), durum.asimdakiKisi, qPrintable(indexOfTodaysRows(f.datalar->baglanti())));

    const int times = 50;
    // Times the query and day computation alone, without the form.
    const QList<double> reading = timed(times, [&] { sorgu.oku(f.clock.now()); });
    Tgunlukdurumform form(*f.datalar, f.messages, f.terminals->errors(), f.clock);
    form.show();
    const QList<double> refresh = timed(times, [&] {
        form.yenile();
        // Processing events after the refresh counts the work that yenile leaves queued for the
        // event loop.
        QApplication::processEvents();
    });
    // Any error reported during the reading or the refresh loop fails the bench.
    if (!f.messages.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(f.messages.errors.join(u'\n')));
        return 1;
    }
    std::printf("  reading the day  median %.2f ms, max %.2f ms\n", reading.at(times / 2), reading.last());
    std::printf("bench_gunlukdurum: refresh of %d runs, median %.2f ms, max %.2f ms (goal < 50 ms)\n", times,
                refresh.at(times / 2), refresh.last());
    return 0;
}
