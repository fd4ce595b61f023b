#pragma once

#include "data/storedread.h"
#include "deductions/puantaj.h"
#include "deductions/report/reportlayout.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

// The day so far: who is inside a toilet now and how the visits spread over
// the hours. Every time is a count of minutes since midnight; -1 stands for
// an empty time.

// One personel_giriscikis row of today with its person and door.
struct GunlukSatir
{
    qlonglong id = 0;
    qlonglong personelId = 0;
    QString kartNo;
    QString adiSoyadi;
    int kapi = 0;
    QString kapiAdi;
    int giris = -1;
    int cikis = -1;
    int girisIzin = 0;
    int mesaj = 0;
};

// An allowed entry of today with no exit yet.
struct IceridekiZiyaret
{
    QString kartNo;
    QString adiSoyadi;
    QString tuvalet;
    int giris = 0;
    int sure = 0;
    bool asimda = false;

    bool operator==(const IceridekiZiyaret &) const = default;
};

struct GunlukDurum
{
    // Over-limit visits first, each part by entry time.
    QList<IceridekiZiyaret> iceride;
    // Visits per hour of entry, by door name.
    QMap<QString, std::array<int, 24>> saatlik;
    int ziyaretSayisi = 0;
    int reddedilenGiris = 0;
    int asimdakiKisi = 0;
};

// The day as read: its rows in id order and the rules of today for every
// person with an open visit (see gunlukDurum).
struct GunlukVeri
{
    QDate gun;
    QList<GunlukSatir> satirlar;
    QHash<qlonglong, PuantajGunu> kurallar;
};

// What a stored card read did to the day's rows: the visits it closed get
// their exit, its new row joins the rows with the movement's name and the
// given door name. Returns the person whose rules the day lacks for the open
// visit just begun, or 0.
qlonglong okumayiIsle(GunlukVeri &veri, const StoredRead &okuma, const QString &kapiAdi);

// The rows of today in id order. kurallar holds the breaks and rules of
// today for every person with an open visit (visits left empty); a person
// missing from it has none. A visit is over its limit when the day
// computation, run on the person's allowed visits of today with this one
// ending at simdi, gives it an overrun.
GunlukDurum gunlukDurum(const QList<GunlukSatir> &satirlar, const QHash<qlonglong, PuantajGunu> &kurallar, int simdi,
                        const PuantajAyarlari &ayarlar);

// The captions of the list's columns, in their order.
const QStringList &icerideBasliklari();

// The text of one cell of the list, column counted in the order of the
// captions.
QString icerideHucresi(const IceridekiZiyaret &ziyaret, int column);

// The list as CSV: a heading line with the captions, then one record per
// visit in the list's order.
QString gunlukDurumCsv(const QList<IceridekiZiyaret> &iceride);

// The list as a report for the workbook: the captions as its heading, the
// entry as a time of day and the minutes as a number.
ReportLayout gunlukDurumRaporu(const QList<IceridekiZiyaret> &iceride);
