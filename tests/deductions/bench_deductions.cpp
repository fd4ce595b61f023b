// A month of deductions for 1,000 persons with 20 visits a day each:
// visits computed and stored per second. Beside it, its floor: the visits
// read once by the client, and as many rows written by the server alone.

#include "deductionfixture.h"
#include "deductions/deductionrun.h"

#include "data/databaseerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Rows of the fixture: one day type with two breaks and two rule rows, a plan row for each of the
// 31 days of December, 1,000 persons, and 20 visits per person per day, so 1,000 × 31 × 20 =
// 620,000 visits. Visit v enters at minute 420 + 28·v plus a 0–19 minute offset taken from person
// and day, and stays 0–14 minutes. The last visit (v = 19) gets no exit time.
const char *fill = R"(
insert into gun (id, aciklama) values (1, 'Hafta İçi');
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30'), (1, '16:00', '16:15');
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values
  (1, 1, '07:00', '12:00', '00:10', 4), (1, 2, '12:00', '18:00', '00:30', 0);
insert into plan (grup_id, tarih, gun_id) select 1, date_add('2026-12-01', interval seq day), 1 from seq_0_to_30;
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, saatucreti_1)
  select seq, lpad(seq, 10, '0'), concat('Ad', seq), concat('Soyad', seq), 1, 150 from seq_1_to_1000;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, cikisvarmi, mesaj)
  select p.seq, lpad(p.seq, 10, '0'), date_add('2026-12-01', interval d.seq day),
         sec_to_time(60 * (420 + v.seq * 28 + (p.seq * 7 + d.seq * 3) % 20)),
         if(v.seq = 19, null, sec_to_time(60 * (420 + v.seq * 28 + (p.seq * 7 + d.seq * 3) % 20 + (p.seq + d.seq + v.seq) % 15))),
         1, 1, 10007
  from seq_1_to_1000 p cross join seq_0_to_30 d cross join seq_0_to_19 v;
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    // The time printed as "filled in" covers building the fixture and running every insert of the
    // script.
    DeductionFixture f(QString::fromUtf8(fill));
    // This count is the reference: the run must store exactly one result row per visit.
    const qint64 visits = f.db.scalar("select count(*) from personel_giriscikis").toLongLong();
    std::fprintf(stderr, "filled in %.1f s: %lld visits\n", clock.elapsed() / 1000.0, visits);

    QList<qlonglong> ids;
    // These ids are the 1,000 persons inserted by the fill script.
    for (int id = 1; id <= 1000; ++id)
        ids << id;
    // Restarted so that only the deduction run is timed, not the fill.
    clock.restart();
    f.deductionRun().run(ids, QDate(2026, 12, 1), QDate(2026, 12, 31));
    const double seconds = clock.elapsed() / 1000.0;

    const qint64 stored = f.db.scalar("select count(*) from hesapsonuc").toLongLong();
    // Lost or extra rows end the bench with exit code 1 before the floor is measured, so a rate is
    // printed only for complete results.
    if (stored != visits) {
        std::fprintf(stderr, "stored %lld rows for %lld visits\n", stored, visits);
        return 1;
    }
    clock.restart();
    QSqlQuery query(f.datalar->baglanti());
    // Forward-only, so the client can step through the rows without keeping the ones already read.
    query.setForwardOnly(true);
    execOrThrow(query,
                QStringLiteral("select personel_id, tarih, giris_saat, cikis_saat, mesaj from "
                               "personel_giriscikis order by personel_id, tarih, id"));
    // Every row is fetched and then dropped, so that the transfer to the client is part of the
    // floor.
    while (query.next())
        ;
    execOrThrow(query, QStringLiteral("create table floor_results like hesapsonuc"));
    // Constant values fill the computed columns, so the server only copies rows and computes
    // nothing.
    execOrThrow(query,
                QStringLiteral("insert into floor_results (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                               "girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj) select "
                               "personel_id, kartno, tarih, giris_saat, cikis_saat, 1, '00:10:00', 1, "
                               "'00:10:00', '00:00:00', 0, mesaj from personel_giriscikis"));
    const double floor = clock.elapsed() / 1000.0;
    // The rate is visits divided by seconds. For example, 620,000 visits in 12.4 s gives 50,000
    // visits/s, which is the goal.
    std::printf("bench_deductions: %lld visits computed and stored in %.2f s, %.0f visits/s (goal 50000; floor, "
                "reading them and the server writing as many rows: %.2f s, %.0f visits/s)\n",
                visits, seconds, visits / seconds, floor, visits / floor);
    return 0;
}
