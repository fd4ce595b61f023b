#include "deductions/kisipuantaji.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "data/quotedlist.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>

namespace {

// Enough rows per insert to cut the round trips, few enough to stay well
// below the server's packet limit.
constexpr int rowsPerInsert = 1000;
// hesapsonuc.kartno is one character narrower than the card numbers of
// personel_kartlari; the results link to their person by personel_id.
constexpr int kartnoWidth = 15;

QString between(QDate start, QDate end)
{
    return QStringLiteral(" (tarih between \"") + SqlDate(start) + QStringLiteral("\" and \"") + SqlDate(end)
        + QStringLiteral("\")");
}

// An empty time is -1; a time read back negative is no time of the day
// either, and the computation treats both as missing.
int minuteOrEmpty(const QVariant &value)
{
    return value.isNull() ? -1 : minutesOf(value);
}

QString timeOrNull(int minutes)
{
    return minutes < 0 ? QStringLiteral("null") : u'"' + clockText(minutes) + u'"';
}

// Seventeen significant digits give back the very double the computation
// made.
QString exact(double value)
{
    return QString::number(value, 'e', 16);
}

// One text as the connection reads it inside a statement.
QString literal(const QSqlDriver &driver, const QString &value)
{
    return quotedList(driver, {value}).mid(1).chopped(1);
}

Kural kural(const QSqlQuery &query, int first)
{
    return {query.value(first).toInt(), minutesOf(query.value(first + 1)), minutesOf(query.value(first + 2)),
            minutesOf(query.value(first + 3)), query.value(first + 4).toInt()};
}

} // namespace

struct KisiPuantaji::Aralik
{
    QHash<QDate, int> gunTipi;
    QHash<int, QList<Mola>> molalar;
    QHash<int, QList<Kural>> kurallar;
    QHash<QDate, QList<Kural>> ozel;
    QHash<QDate, QList<Ziyaret>> ziyaretler;
};

QList<TPersonelItem> personelItems(Tdatalar &datalar, const QList<qlonglong> &ids)
{
    QSqlQuery query(datalar.baglanti());
    query.setForwardOnly(true);
    execOrThrow(query,
                QStringLiteral("select id, kartno,hesap_kod, saatucreti_1  from personel_kartlari where id in ")
                    + idList(ids));
    QList<TPersonelItem> persons;
    while (query.next())
        persons.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toDouble() / 60});
    return persons;
}

void DeleteBefore(Tdatalar &datalar, const QList<qlonglong> &ids, QDate start, QDate end)
{
    QSqlQuery query(datalar.baglanti());
    execOrThrow(query,
                QStringLiteral("delete from hesapsonuc where personel_id in ") + idList(ids) + QStringLiteral(" and")
                    + between(start, end));
}

KisiPuantaji::KisiPuantaji(Tdatalar &datalar)
    : m_datalar(datalar)
    , m_ayarlar{datalar.ekcikissaat(), datalar.kotaasimi()}
    , m_query(datalar.baglanti())
{
    m_query.setForwardOnly(true);
}

void KisiPuantaji::PuantajKisi(const TPersonelItem &person, QDate start, QDate end, KisiToplami &toplam)
{
    const Aralik aralik = load(person, start, end);
    const QString prefix = u'(' + QString::number(person.id.toLongLong()) + u','
        + literal(*m_datalar.baglanti().driver(), person.kartno.left(kartnoWidth)) + QStringLiteral(",\"");
    QStringList rows;
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        const auto gunTipi = aralik.gunTipi.constFind(day);
        PuantajGunu gun;
        if (gunTipi != aralik.gunTipi.cend()) {
            gun.molalar = aralik.molalar.value(*gunTipi);
            gun.kurallar = aralik.ozel.contains(day) ? aralik.ozel.value(day) : aralik.kurallar.value(*gunTipi);
        }
        gun.ziyaretler = aralik.ziyaretler.value(day);
        const QString dayPrefix = prefix + SqlDate(day) + QStringLiteral("\",");
        for (const HesapSatiri &s : PuantajGunluk(gun, person.dakikaUcreti, m_ayarlar, toplam))
            rows << dayPrefix + timeOrNull(s.giris) + u',' + timeOrNull(s.cikis) + QStringLiteral(",1,")
                    + timeOrNull(s.suresay) + u',' + QString::number(s.girishesap) + u',' + timeOrNull(s.surehesap)
                    + u',' + timeOrNull(s.sureasimi) + u',' + exact(s.kesinti) + u',' + QString::number(s.mesaj) + u')';
        QCoreApplication::processEvents();
    }
    store(person, rows, toplam);
}

// Rows of one day keep the order of their ids, the order in which the
// day's own statements return them and on which the computation's stable
// orders rest.
KisiPuantaji::Aralik KisiPuantaji::load(const TPersonelItem &person, QDate start, QDate end)
{
    const QSqlDriver &driver = *m_datalar.baglanti().driver();
    const QString range = between(start, end);
    const QString personel = QStringLiteral(" where personel_id in ") + quotedList(driver, {person.id});
    Aralik aralik;

    // Only the first plan row of a day names its day type.
    execOrThrow(m_query,
                QStringLiteral("select tarih, gun_id from plan where grup_id in ")
                    + quotedList(driver, {person.hesapKod}) + QStringLiteral(" and") + range
                    + QStringLiteral(" order by tarih, id"));
    QStringList gunIds;
    while (m_query.next()) {
        const QDate day = m_query.value(0).toDate();
        if (aralik.gunTipi.contains(day))
            continue;
        const int gunId = m_query.value(1).toInt();
        aralik.gunTipi.insert(day, gunId);
        if (!gunIds.contains(QString::number(gunId)))
            gunIds << QString::number(gunId);
    }
    if (!gunIds.isEmpty())
        loadDayTypes(gunIds, aralik);

    execOrThrow(m_query,
                QStringLiteral("select tarih, tip, basla, bitis, sure, giris_sayisi from ozel_plan") + personel
                    + QStringLiteral(" and") + range + QStringLiteral(" order by tarih, id"));
    while (m_query.next())
        aralik.ozel[m_query.value(0).toDate()].append(kural(m_query, 1));

    execOrThrow(m_query,
                QStringLiteral("select tarih, giris_saat, cikis_saat, mesaj from personel_giriscikis") + personel
                    + QStringLiteral(" and") + range + QStringLiteral(" and (giris_izin=1) order by tarih, id"));
    while (m_query.next())
        aralik.ziyaretler[m_query.value(0).toDate()].append(
            {minuteOrEmpty(m_query.value(1)), minuteOrEmpty(m_query.value(2)), m_query.value(3).toInt()});
    return aralik;
}

void KisiPuantaji::loadDayTypes(const QStringList &gunIds, Aralik &aralik)
{
    const QString gunIn =
        QStringLiteral(" where gun_id in (") + gunIds.join(u',') + QStringLiteral(") order by gun_id, id");
    execOrThrow(m_query, QStringLiteral("select gun_id, basla, bitis from mola") + gunIn);
    while (m_query.next())
        aralik.molalar[m_query.value(0).toInt()].append({minutesOf(m_query.value(1)), minutesOf(m_query.value(2))});

    execOrThrow(m_query, QStringLiteral("select gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay") + gunIn);
    while (m_query.next())
        aralik.kurallar[m_query.value(0).toInt()].append(kural(m_query, 1));
}

// A person's rows and totals are committed together, once: the commit is
// what a run of many persons waits for. A failure leaves none of them.
void KisiPuantaji::store(const TPersonelItem &person, const QStringList &rows, const KisiToplami &toplam)
{
    const auto minutes = static_cast<int>(qRound64(toplam.asimGun * 24 * 60) % (24 * 60));
    execOrThrow(m_query, QStringLiteral("start transaction"));
    try {
        for (qsizetype i = 0; i < rows.size(); i += rowsPerInsert)
            execOrThrow(m_query,
                        QStringLiteral("insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                                       "girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj) values ")
                            + rows.mid(i, rowsPerInsert).join(u','));
        execOrThrow(m_query,
                    QStringLiteral("update personel_kartlari set toplamkesinti=") + exact(toplam.kesinti)
                        + QStringLiteral(", kesintisuresi=") + timeOrNull(minutes) + QStringLiteral(" where id in ")
                        + quotedList(*m_datalar.baglanti().driver(), {person.id}));
        execOrThrow(m_query, QStringLiteral("commit"));
    } catch (const DatabaseError &) {
        m_query.exec(QStringLiteral("rollback"));
        throw;
    }
}
