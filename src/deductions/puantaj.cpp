/*
 * Replays one person-day. Breaks, rules and visits are stable-sorted by start, and open visits get
 * an exit. Each visit is then charged against the rule in force at its entry, through that rule's
 * Sayac of entries left and shared minutes left. The order of the visits therefore decides which
 * of them overruns.
 */
#include "deductions/puantaj.h"

#include "base/helpers.h"

#include <algorithm>
#include <optional>

namespace {

struct Sayac
{
    int kota;
    int kalanSure;
};

void completeOpenVisits(QList<Ziyaret> &ziyaretler, const QList<Mola> &molalar, int ekcikissaat)
{
    for (Ziyaret &ziyaret : ziyaretler) {
        // Only visits with an entry and no exit are closed. closeAtBreakEnd gets the entry, the
        // entry plus ekcikissaat, and the breaks.
        if (ziyaret.cikis == -1 && ziyaret.giris >= 0)
            ziyaret.cikis = closeAtBreakEnd(ziyaret.giris, ziyaret.giris + ekcikissaat, molalar);
    }
}

int overrun(const Kural &kural, Sayac &sayac, int d, int kotaasimi)
{
    // Type 1 allows kota entries of up to sure minutes each. With sure 10, a visit of 15 gives 5
    // when kotaasimi is 0 and 15 otherwise. Once the entries run out, each visit counts in full.
    if (kural.tip == 1) {
        if (sayac.kota < 1)
            return d;
        --sayac.kota;
        if (d <= kural.sure)
            return 0;
        return kotaasimi == 0 ? d - kural.sure : d;
    }
    // Other types share one budget: with kalanSure 30, visits of 20 and then 15 give 0 and then 5,
    // leaving 0.
    const int asim = d <= sayac.kalanSure ? 0 : d - sayac.kalanSure;
    sayac.kalanSure = std::max(sayac.kalanSure - d, 0);
    return asim;
}

} // namespace

QList<HesapSatiri> PuantajGunluk(const PuantajGunu &gun, double dakikaUcreti, const PuantajAyarlari &ayarlar,
                                 KisiToplami &toplam)
{
    QList<Mola> molalar = gun.molalar;
    std::stable_sort(molalar.begin(), molalar.end(), [](const Mola &a, const Mola &b) { return a.start < b.start; });
    QList<Kural> kurallar = gun.kurallar;
    std::stable_sort(kurallar.begin(), kurallar.end(),
                     [](const Kural &a, const Kural &b) { return a.basla < b.basla; });
    QList<Sayac> sayaclar;
    sayaclar.reserve(kurallar.size());
    for (const Kural &kural : kurallar)
        sayaclar.append({kural.girisSayisi, kural.sure});
    QList<Ziyaret> ziyaretler = gun.ziyaretler;
    std::stable_sort(ziyaretler.begin(), ziyaretler.end(),
                     [](const Ziyaret &a, const Ziyaret &b) { return a.giris < b.giris; });
    completeOpenVisits(ziyaretler, molalar, ayarlar.ekcikissaat);

    QList<HesapSatiri> satirlar;
    satirlar.reserve(ziyaretler.size());
    for (const Ziyaret &ziyaret : ziyaretler) {
        HesapSatiri &satir = satirlar.emplace_back();
        satir.giris = ziyaret.giris;
        satir.cikis = ziyaret.cikis;
        satir.mesaj = ziyaret.mesaj % 10000;
        if (ziyaret.giris < 0 || ziyaret.cikis < ziyaret.giris)
            continue;
        satir.suresay = ziyaret.cikis - ziyaret.giris;
        const Kural *kural = kuralAt(kurallar, ziyaret.giris);
        if (!kural)
            continue;
        const std::optional<int> d = minutesOutsideBreaks({ziyaret.giris, ziyaret.cikis}, molalar);
        if (!d) {
            satir.girishesap = 0;
            continue;
        }
        satir.surehesap = *d;
        // The pointer's offset into kurallar is also the index of its counter, because sayaclar
        // was built in the same order.
        satir.sureasimi = overrun(*kural, sayaclar[kural - kurallar.constData()], *d, ayarlar.kotaasimi);
        satir.kesinti = satir.sureasimi * dakikaUcreti;
        if (satir.sureasimi != 0) {
            toplam.asimDakika += satir.sureasimi;
            toplam.kesinti += satir.kesinti;
        }
    }
    return satirlar;
}
