#include "deductions/puantaj.h"

#include <algorithm>
#include <optional>

namespace {

constexpr double minutesPerDay = 24 * 60;

struct Sayac
{
    int kota;
    int kalanSure;
};

void completeOpenVisits(QList<Ziyaret> &ziyaretler, const QList<Mola> &molalar, int ekcikissaat)
{
    for (Ziyaret &ziyaret : ziyaretler) {
        if (ziyaret.cikis != -1 || ziyaret.giris < 0)
            continue;
        ziyaret.cikis = ziyaret.giris + ekcikissaat;
        for (const Mola &mola : molalar)
            if (ziyaret.giris <= mola.bitis && mola.bitis < ziyaret.cikis)
                ziyaret.cikis = mola.bitis;
    }
}

// The counted minutes of [giris, cikis] once the breaks are taken out, or
// nothing when the visit lies wholly inside a break.
std::optional<int> countedMinutes(int giris, int cikis, const QList<Mola> &molalar)
{
    int e = giris;
    int x = cikis;
    for (const Mola &mola : molalar) {
        if (e >= mola.bitis || x <= mola.basla)
            continue;
        if (e >= mola.basla && x <= mola.bitis)
            return std::nullopt;
        if (e <= mola.basla && x >= mola.bitis)
            x -= mola.bitis - mola.basla;
        else if (e <= mola.basla)
            x = mola.basla;
        else
            e = mola.bitis;
    }
    return x - e;
}

int overrun(const Kural &kural, Sayac &sayac, int d, int kotaasimi)
{
    if (kural.tip == 1) {
        if (sayac.kota < 1)
            return d;
        --sayac.kota;
        if (d <= kural.sure)
            return 0;
        return kotaasimi == 0 ? d - kural.sure : d;
    }
    const int asim = d <= sayac.kalanSure ? 0 : d - sayac.kalanSure;
    sayac.kalanSure = std::max(sayac.kalanSure - d, 0);
    return asim;
}

} // namespace

QList<HesapSatiri> PuantajGunluk(const PuantajGunu &gun, double dakikaUcreti, const PuantajAyarlari &ayarlar,
                                 KisiToplami &toplam)
{
    QList<Mola> molalar = gun.molalar;
    std::stable_sort(molalar.begin(), molalar.end(), [](const Mola &a, const Mola &b) { return a.basla < b.basla; });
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
        const auto kural = std::find_if(kurallar.cbegin(), kurallar.cend(), [&](const Kural &k) {
            return k.basla <= ziyaret.giris && ziyaret.giris <= k.bitis;
        });
        if (kural == kurallar.cend())
            continue;
        const std::optional<int> d = countedMinutes(ziyaret.giris, ziyaret.cikis, molalar);
        if (!d) {
            satir.girishesap = 0;
            continue;
        }
        satir.surehesap = *d;
        satir.sureasimi = overrun(*kural, sayaclar[kural - kurallar.cbegin()], *d, ayarlar.kotaasimi);
        satir.kesinti = satir.sureasimi * dakikaUcreti;
        if (satir.sureasimi != 0) {
            toplam.asimGun += satir.sureasimi / minutesPerDay;
            toplam.kesinti += satir.kesinti;
        }
    }
    return satirlar;
}
