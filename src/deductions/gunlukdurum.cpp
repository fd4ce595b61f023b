/*
 * Builds the live summary of today from the day's rows: counts of allowed and refused entries,
 * visits per hour for each door, and the open visits with whether each one is over its limit.
 * gunlukDurum gathers each person's allowed rows into a PuantajGunu seeded from the given rules,
 * then runs the day computation once for each open visit with that visit ending at simdi.
 * okumayiIsle updates a GunlukVeri in place from one stored read, so that the day need not be read
 * again. The remaining functions turn the open-visit list into table cells, CSV and a report
 * layout, all in the order of the captions.
 */
#include "deductions/gunlukdurum.h"

#include "base/csvfield.h"
#include "base/helpers.h"

#include <QSet>
#include <QTime>

#include <algorithm>

namespace {

// The open visit's line in the day computation's result: its rows come in
// entry order, equal entries keeping their order in the day.
qsizetype resultIndex(const QList<Ziyaret> &ziyaretler, qsizetype which)
{
    const int giris = ziyaretler.at(which).giris;
    // The index counts the visits that sort before this one. With entries 600, 540 and 600 and
    // which = 2, both 540 and the earlier 600 count, giving 2.
    qsizetype index = 0;
    for (qsizetype i = 0; i < ziyaretler.size(); ++i) {
        const int other = ziyaretler.at(i).giris;
        if (other < giris || (other == giris && i < which))
            ++index;
    }
    return index;
}

// The day arrives by value, so closing the visit at simdi changes only this copy. Each open visit
// is tested on its own, while the person's other open visits stay without an exit.
bool asimda(PuantajGunu gun, qsizetype which, int simdi, const PuantajAyarlari &ayarlar)
{
    gun.ziyaretler[which].cikis = simdi;
    KisiToplami toplam;
    // The person number 0 and a throwaway total are passed because only the computed rows are used
    // here.
    const QList<HesapSatiri> satirlar = PuantajGunluk(gun, 0, ayarlar, toplam);
    return satirlar.at(resultIndex(gun.ziyaretler, which)).sureasimi > 0;
}

QString kapiMetni(const GunlukSatir &satir)
{
    // A door without a name shows as "Kapı" followed by its number.
    return satir.kapiAdi.isEmpty() ? QStringLiteral("Kapı %1").arg(satir.kapi) : satir.kapiAdi;
}

bool oncekiSirada(const IceridekiZiyaret &a, const IceridekiZiyaret &b)
{
    // Over-limit visits come first; within each part, the earlier entry comes first.
    if (a.asimda != b.asimda)
        return a.asimda;
    return a.giris < b.giris;
}

} // namespace

GunlukDurum gunlukDurum(const QList<GunlukSatir> &satirlar, const QHash<qlonglong, PuantajGunu> &kurallar, int simdi,
                        const PuantajAyarlari &ayarlar)
{
    GunlukDurum durum;
    QHash<qlonglong, PuantajGunu> gunler;
    QHash<qlonglong, QList<qsizetype>> acikZiyaretler;
    QList<const GunlukSatir *> acikSatirlar;
    for (const GunlukSatir &satir : satirlar) {
        // Only girisIzin 0 counts as refused and only 1 as an allowed visit; any other value is
        // counted as neither.
        if (satir.girisIzin == 0)
            ++durum.reddedilenGiris;
        if (satir.girisIzin != 1)
            continue;
        ++durum.ziyaretSayisi;
        // A visit with no entry time stays out of the chart. Minute 545 falls in hour 9, and
        // std::min keeps larger minutes inside the 24 hours.
        if (satir.giris >= 0)
            ++durum.saatlik[kapiMetni(satir)][std::min(satir.giris / 60, 23)];
        auto gun = gunler.find(satir.personelId);
        // A person's day starts from their rules of today, or from an empty PuantajGunu when
        // kurallar has no entry for them.
        if (gun == gunler.end())
            gun = gunler.insert(satir.personelId, kurallar.value(satir.personelId));
        // The index is taken before the append, so it is the position that this visit is about to
        // get in the person's list.
        if (satir.cikis < 0 && satir.giris >= 0) {
            acikZiyaretler[satir.personelId] << gun->ziyaretler.size();
            acikSatirlar << &satir;
        }
        // Every allowed visit is appended, closed ones and ones without an entry too, so that the
        // day computation sees all of the person's allowed visits.
        gun->ziyaretler.append({satir.giris, satir.cikis, satir.mesaj});
    }

    QHash<qlonglong, qsizetype> sirada;
    QSet<qlonglong> asanlar;
    for (const GunlukSatir *satir : acikSatirlar) {
        // acikSatirlar and each person's index list were filled in the same row order, so the
        // per-person counter pairs a person's k-th open row with the k-th recorded index. For a
        // person with open visits at positions 1 and 3, the first row gets 1 and the second gets
        // 3.
        const qsizetype which = acikZiyaretler.value(satir->personelId).at(sirada[satir->personelId]++);
        const bool asti = asimda(gunler.value(satir->personelId), which, simdi, ayarlar);
        if (asti)
            asanlar.insert(satir->personelId);
        // The shown minutes never drop below zero: an entry at 600 with simdi at 590 shows 0.
        durum.iceride.append({satir->kartNo, satir->adiSoyadi, kapiMetni(*satir), satir->giris,
                              std::max(simdi - satir->giris, 0), asti});
    }
    // The sort is stable, so visits with equal keys keep their row order.
    std::stable_sort(durum.iceride.begin(), durum.iceride.end(), oncekiSirada);
    // People are counted, not visits: a person with two over-limit visits counts once.
    durum.asimdakiKisi = int(asanlar.size());
    return durum;
}

qlonglong okumayiIsle(GunlukVeri &veri, const StoredRead &okuma, const QString &kapiAdi)
{
    // A closed visit's exit is written to every row with a matching id; an exit minute past the
    // day's length wraps to the start of the day.
    for (const ReadRows::ClosedVisit &kapanan : okuma.rows.closedVisits) {
        for (GunlukSatir &satir : veri.satirlar) {
            // Stored as a time of the day, as the row reads back.
            if (satir.id == kapanan.id)
                satir.cikis = kapanan.exitMinute % minutesPerDay;
        }
    }
    // A read without a new pair only closes visits and asks for no rules.
    if (!okuma.rows.pair)
        return 0;
    const ReadRows::Pair &yeni = *okuma.rows.pair;
    const auto dakika = [](const std::optional<QTime> &saat) { return saat ? minutesOfDay(*saat) : -1; };
    GunlukSatir &satir = veri.satirlar.emplace_back();
    satir.id = okuma.pairId;
    // A pair without a person is stored under 0.
    satir.personelId = std::max<qlonglong>(yeni.personId, 0);
    satir.kartNo = kartMetni(yeni.cardNumber);
    // The name is cut to the movement's name width.
    satir.adiSoyadi = okuma.rows.movement.name.left(ReadRows::Movement::nameWidth);
    satir.kapi = yeni.doorId;
    satir.kapiAdi = kapiAdi;
    // A missing entry or exit time becomes -1.
    satir.giris = dakika(yeni.entry);
    satir.cikis = dakika(yeni.exit);
    satir.girisIzin = yeni.girisIzin;
    satir.mesaj = yeni.messageCode;
    // The open test is the one gunlukDurum applies, so the new row counts as inside exactly when
    // the list will show it.
    const bool acik = satir.girisIzin == 1 && satir.cikis < 0 && satir.giris >= 0;
    // A person is returned only when their rules are not yet held, so the rules are fetched at
    // most once per person; a pair without a person returns 0 either way.
    return acik && !veri.kurallar.contains(satir.personelId) ? satir.personelId : 0;
}

const QStringList &icerideBasliklari()
{
    // The list is built once on first use, and its order is the column order that icerideHucresi
    // follows.
    static const QStringList basliklar{QStringLiteral("Kart No"),   QStringLiteral("Adı Soyadı"),
                                       QStringLiteral("Tuvalet"),   QStringLiteral("Giriş"),
                                       QStringLiteral("Süre (dk)"), QStringLiteral("Durum")};
    return basliklar;
}

QString icerideHucresi(const IceridekiZiyaret &ziyaret, int column)
{
    switch (column) {
    case 0:
        return ziyaret.kartNo;
    case 1:
        return ziyaret.adiSoyadi;
    case 2:
        return ziyaret.tuvalet;
    case 3:
        // Only the first five characters of the clock text are kept.
        return clockText(ziyaret.giris).left(5);
    case 4:
        return QString::number(ziyaret.sure);
    case 5:
        return ziyaret.asimda ? QStringLiteral("Sınırı aştı") : QStringLiteral("Sınır içinde");
    default:
        // A column outside the captions gives an empty text.
        return {};
    }
}

QString gunlukDurumCsv(const QList<IceridekiZiyaret> &iceride)
{
    QStringList records;
    QStringList fields;
    for (const QString &baslik : icerideBasliklari())
        fields << csvField(baslik);
    records << fields.join(u',');
    for (const IceridekiZiyaret &ziyaret : iceride) {
        fields.clear();
        for (int column = 0; column < icerideBasliklari().size(); ++column)
            fields << csvField(icerideHucresi(ziyaret, column));
        records << fields.join(u',');
    }
    // Records are separated by CR LF, and one more follows the last record; an empty list gives
    // only the heading line.
    return records.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

ReportLayout gunlukDurumRaporu(const QList<IceridekiZiyaret> &iceride)
{
    // The report starts with its title and an empty page header and body.
    ReportLayout rapor{QStringLiteral("Günlük Durum"), {}, {}};
    QList<ReportCell> basliklar;
    for (const QString &baslik : icerideBasliklari())
        basliklar.append({baslik, 0, 0, false, false, {}});
    rapor.pageHeader << ReportBand::line(basliklar);
    for (const IceridekiZiyaret &ziyaret : iceride) {
        QList<ReportCell> cells;
        for (int column = 0; column < icerideBasliklari().size(); ++column)
            cells.append({icerideHucresi(ziyaret, column), 0, 0, false, false, {}});
        // The entry and the minutes get typed values in place of their text, so that the workbook
        // holds a time and a number; an entry at 545 becomes the time 09:05.
        cells[3].value = {CellValue::Time, QTime(0, 0).addSecs(ziyaret.giris * 60), {}};
        cells[4].value = {CellValue::Count, ziyaret.sure, {}};
        rapor.body << ReportBand::line(cells);
    }
    return rapor;
}
