#pragma once

#include "base/breaks.h"
#include "base/kural.h"

#include <QList>

// The day computation of the deductions: one person's toilet visits of one
// day replayed against the breaks and rules of that day. Every time is a
// count of minutes since midnight; -1 stands for an empty time.

struct Ziyaret
{
    int giris = -1;
    int cikis = -1;
    int mesaj = 0;
};

// The rows of one person-day as the queries returned them; the computation
// orders them itself.
struct PuantajGunu
{
    QList<Mola> molalar;
    QList<Kural> kurallar;
    QList<Ziyaret> ziyaretler;
};

struct PuantajAyarlari
{
    int ekcikissaat = 20;
    int kotaasimi = 0;
};

// One hesapsonuc row without the person, the day and girissay (always 1).
// giris and cikis are -1 when empty; the durations are never negative.
struct HesapSatiri
{
    int giris = -1;
    int cikis = -1;
    int suresay = 0;
    int girishesap = 1;
    int surehesap = 0;
    int sureasimi = 0;
    double kesinti = 0;
    int mesaj = 0;

    bool operator==(const HesapSatiri &) const = default;
};

// A person's running sums over a run: overrun in minutes, which may come to
// more than a day, and deductions.
struct KisiToplami
{
    int asimDakika = 0;
    double kesinti = 0;
};

// The result rows of the day's visits in entry order. Each visit's overrun
// and deduction are added to toplam as the visit is computed, so the sums
// come out the same whatever the batching of days. A visit without an entry
// time, or whose exit lies before its entry, is listed with no duration, no
// overrun and no deduction, and uses up nothing of its rule.
QList<HesapSatiri> PuantajGunluk(const PuantajGunu &gun, double dakikaUcreti, const PuantajAyarlari &ayarlar,
                                 KisiToplami &toplam);
