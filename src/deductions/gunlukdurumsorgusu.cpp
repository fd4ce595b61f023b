/*
 * Reads from the database what the live status needs for a day: the day's entry rows with person
 * and door names, and, for every person with an open visit, the day's breaks and rules. A single
 * forward-only query object is reused for every statement, so each step reads its whole result
 * before the next one runs; statements go through execOrThrow, and its errors are passed on to the
 * caller. gunuOku runs satirlar first, which collects the people inside, and then kurallar for
 * those people. kisininKurallari fetches one person's rules for a visit begun after the day was
 * read, and oku joins gunuOku with gunlukDurum for a given moment.
 */
#include "deductions/gunlukdurumsorgusu.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/guntipleri.h"

#include <QSet>

namespace {

int minuteOrEmpty(const QVariant &value)
{
    // A NULL time becomes -1, the empty time of the rows.
    return value.isNull() ? -1 : minutesOf(value);
}

QString inList(const QStringList &numbers)
{
    // The list {"3", "7"} becomes "(3,7)". The callers return before building a statement when
    // their list is empty, so no statement is sent with "()".
    return u'(' + numbers.join(u',') + u')';
}

} // namespace

struct GunlukDurumSorgusu::Gun
{
    // The group is held as the text of the person's hesap_kod, the form the plan query's list
    // takes.
    QList<GunlukSatir> satirlar;
    // The group of every person with an open visit.
    QHash<qlonglong, QString> iceridekiler;
};

GunlukDurumSorgusu::GunlukDurumSorgusu(const QSqlDatabase &connection, const PuantajAyarlari &ayarlar)
    : m_ayarlar(ayarlar)
    , m_query(connection)
{
    m_query.setForwardOnly(true);
}

GunlukDurum GunlukDurumSorgusu::oku(const QDateTime &simdi)
{
    const GunlukVeri veri = gunuOku(simdi.date());
    // oku applies the same day computation that the form uses, here at the minute of simdi.
    return gunlukDurum(veri.satirlar, veri.kurallar, minutesOfDay(simdi.time()), ayarlar());
}

GunlukVeri GunlukDurumSorgusu::gunuOku(QDate gun)
{
    // satirlar must run first, because the people it finds inside are the only ones whose rules
    // kurallar reads.
    Gun okunan = satirlar(gun);
    QHash<qlonglong, PuantajGunu> gununKurallari = kurallar(gun, okunan);
    return {gun, std::move(okunan.satirlar), std::move(gununKurallari)};
}

std::optional<PuantajGunu> GunlukDurumSorgusu::kisininKurallari(QDate gun, qlonglong personelId)
{
    execOrThrow(m_query,
                QStringLiteral("select hesap_kod from personel_kartlari where id=") + QString::number(personelId));
    // A person without a card row or without a group has no rules.
    if (!m_query.next() || m_query.value(0).isNull())
        return std::nullopt;
    Gun okunan;
    // A one-person Gun lets this path share kurallar with the whole day's read.
    okunan.iceridekiler.insert(personelId, QString::number(m_query.value(0).toLongLong()));
    const QHash<qlonglong, PuantajGunu> bulunan = kurallar(gun, okunan);
    // The person is absent from the result when their group has no plan row for the day.
    if (!bulunan.contains(personelId))
        return std::nullopt;
    return bulunan.value(personelId);
}

GunlukDurumSorgusu::Gun GunlukDurumSorgusu::satirlar(QDate gun)
{
    // The left joins keep rows whose person or door is missing, with empty names, and the rows
    // come in id order.
    execOrThrow(m_query,
                QStringLiteral("select g.personel_id, g.kartno, p.adi, p.soyadi, p.hesap_kod, g.kapi, k.kapiadi, "
                               "g.giris_saat, g.cikis_saat, g.giris_izin, g.mesaj, g.id from personel_giriscikis g "
                               "left join personel_kartlari p on p.id=g.personel_id "
                               "left join kapilar k on k.id=g.kapi where g.tarih=")
                    + quoted(SqlDate(gun)) + QStringLiteral(" order by g.id"));
    Gun okunan;
    while (m_query.next()) {
        GunlukSatir &satir = okunan.satirlar.emplace_back();
        satir.personelId = m_query.value(0).toLongLong();
        satir.kartNo = m_query.value(1).toString();
        // The name is trimmed, so a missing first name or surname leaves no stray space, and with
        // both missing it is empty.
        satir.adiSoyadi = QString(m_query.value(2).toString() + u' ' + m_query.value(3).toString()).trimmed();
        satir.kapi = m_query.value(5).toInt();
        satir.kapiAdi = m_query.value(6).toString();
        satir.giris = minuteOrEmpty(m_query.value(7));
        satir.cikis = minuteOrEmpty(m_query.value(8));
        satir.girisIzin = m_query.value(9).toInt();
        satir.mesaj = m_query.value(10).toInt();
        satir.id = m_query.value(11).toLongLong();
        // Only people with a group are collected. Unlike gunlukDurum's test, this one does not
        // look at the entry time, and a person with several open rows is stored once.
        if (satir.girisIzin == 1 && satir.cikis < 0 && !m_query.value(4).isNull())
            okunan.iceridekiler.insert(satir.personelId, QString::number(m_query.value(4).toLongLong()));
    }
    return okunan;
}

// The day's rules as the deduction run finds them: the first plan row of the
// person's group names the day type, whose breaks apply, and whose rules
// apply unless the person has special rules for the day.
QHash<qlonglong, PuantajGunu> GunlukDurumSorgusu::kurallar(QDate gun, const Gun &okunan)
{
    QHash<qlonglong, PuantajGunu> kurallar;
    if (okunan.iceridekiler.isEmpty())
        return kurallar;
    // Each group is asked for once, however many of its people are inside.
    const QSet<QString> grupKumesi(okunan.iceridekiler.cbegin(), okunan.iceridekiler.cend());
    QHash<QString, int> gunTipi;
    const QList<int> gunIds = gunTipleri(gun, QStringList(grupKumesi.cbegin(), grupKumesi.cend()), gunTipi);
    // Without any plan row for these groups, nobody gets rules.
    if (gunIds.isEmpty())
        return kurallar;

    const QHash<int, GunTipi> tipler = readGunTipleri(m_query, gunIds);

    QStringList kisiler;
    for (auto kisi = okunan.iceridekiler.cbegin(); kisi != okunan.iceridekiler.cend(); ++kisi) {
        // Special rules are read only for people whose group got a day type.
        if (gunTipi.contains(kisi.value()))
            kisiler << QString::number(kisi.key());
    }
    const QHash<qlonglong, QList<Kural>> ozel = ozelKurallar(gun, kisiler);
    for (auto kisi = okunan.iceridekiler.cbegin(); kisi != okunan.iceridekiler.cend(); ++kisi) {
        const auto tip = gunTipi.constFind(kisi.value());
        if (tip == gunTipi.cend())
            continue;
        // Every person whose group has a day type gets an entry; a type id missing from tipler
        // gives an empty GunTipi.
        PuantajGunu &kisininGunu = kurallar[kisi.key()];
        const GunTipi tipi = tipler.value(*tip);
        kisininGunu.molalar = tipi.molalar;
        kisininGunu.kurallar = tipi.kurallar;
        // Special rules replace the type's rules as a whole, while the breaks always stay those of
        // the day type.
        if (ozel.contains(kisi.key()))
            kisininGunu.kurallar = ozel.value(kisi.key());
    }
    return kurallar;
}

QList<int> GunlukDurumSorgusu::gunTipleri(QDate gun, const QStringList &gruplar, QHash<QString, int> &gunTipi)
{
    // The rows come ordered by group and then by id, so the loop keeps each group's first plan
    // row. A group with plan rows 12 (day type 3) and 15 (day type 4) gets 3.
    execOrThrow(m_query,
                QStringLiteral("select grup_id, gun_id from plan where tarih=") + quoted(SqlDate(gun))
                    + QStringLiteral(" and grup_id in ") + inList(gruplar) + QStringLiteral(" order by grup_id, id"));
    QList<int> gunIds;
    while (m_query.next()) {
        const QString grup = QString::number(m_query.value(0).toLongLong());
        if (gunTipi.contains(grup))
            continue;
        const int gunId = m_query.value(1).toInt();
        gunTipi.insert(grup, gunId);
        // The type ids are kept without duplicates for readGunTipleri.
        if (!gunIds.contains(gunId))
            gunIds << gunId;
    }
    return gunIds;
}

QHash<qlonglong, QList<Kural>> GunlukDurumSorgusu::ozelKurallar(QDate gun, const QStringList &kisiler)
{
    QHash<qlonglong, QList<Kural>> ozel;
    if (kisiler.isEmpty())
        return ozel;
    execOrThrow(m_query,
                QStringLiteral("select personel_id, tip, basla, bitis, sure, giris_sayisi from ozel_plan where tarih=")
                    + quoted(SqlDate(gun)) + QStringLiteral(" and personel_id in ") + inList(kisiler)
                    + QStringLiteral(" order by personel_id, id"));
    // Each person's rules are read from column 1 on and are kept in the order of their ozel_plan
    // ids.
    while (m_query.next())
        ozel[m_query.value(0).toLongLong()].append(kuralOf(m_query, 1));
    return ozel;
}
