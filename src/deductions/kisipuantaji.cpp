#include "deductions/kisipuantaji.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "data/quotedlist.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>

#include <utility>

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
    for (qsizetype first = 0; first < ids.size(); first += idsPerStatement)
        execOrThrow(query,
                    QStringLiteral("delete from hesapsonuc where personel_id in ")
                        + idList(ids.mid(first, idsPerStatement)) + QStringLiteral(" and") + between(start, end));
}

KisiPuantaji::KisiPuantaji(Tdatalar &datalar)
    : m_datalar(datalar)
    , m_ayarlar{datalar.ekcikissaat(), datalar.kotaasimi()}
    , m_query(datalar.baglanti())
{
    m_query.setForwardOnly(true);
}

void KisiPuantaji::forgetRange(QDate start, QDate end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    m_gunTipi.clear();
}

// Rows of one day keep the order of their ids, the order in which the
// day's own statements return them and on which the computation's stable
// orders rest.
void KisiPuantaji::prepare(const QList<TPersonelItem> &persons, QDate start, QDate end)
{
    forgetRange(start, end);
    QStringList ids;
    QStringList grupIds;
    for (const TPersonelItem &person : persons) {
        ids << person.id;
        m_prepared.insert(person.id);
        m_ozel.remove(person.id);
        m_ziyaretler.remove(person.id);
        if (!m_gunTipi.contains(person.hesapKod) && !grupIds.contains(person.hesapKod))
            grupIds << person.hesapKod;
    }
    if (!grupIds.isEmpty())
        readPlans(grupIds, start, end);

    const QString chosen = QStringLiteral(" where personel_id in ") + quotedList(*m_datalar.baglanti().driver(), ids)
        + QStringLiteral(" and") + between(start, end);
    const QString inOrder = QStringLiteral(" order by personel_id, tarih, id");
    execOrThrow(m_query,
                QStringLiteral("select personel_id, tarih, tip, basla, bitis, sure, giris_sayisi from ozel_plan")
                    + chosen + inOrder);
    while (m_query.next())
        m_ozel[m_query.value(0).toString()][m_query.value(1).toDate()].append(kural(m_query, 2));

    execOrThrow(m_query,
                QStringLiteral("select personel_id, tarih, giris_saat, cikis_saat, mesaj from personel_giriscikis")
                    + chosen + QStringLiteral(" and (giris_izin=1)") + inOrder);
    while (m_query.next())
        m_ziyaretler[m_query.value(0).toString()][m_query.value(1).toDate()].append(
            {minuteOrEmpty(m_query.value(2)), minuteOrEmpty(m_query.value(3)), m_query.value(4).toInt()});
}

void KisiPuantaji::readPlans(const QStringList &grupIds, QDate start, QDate end)
{
    execOrThrow(m_query,
                QStringLiteral("select grup_id, tarih, gun_id from plan where grup_id in ")
                    + quotedList(*m_datalar.baglanti().driver(), grupIds) + QStringLiteral(" and") + between(start, end)
                    + QStringLiteral(" order by grup_id, tarih, id"));
    QList<int> newDayTypes;
    for (const QString &grup : grupIds)
        m_gunTipi[grup];
    while (m_query.next()) {
        QHash<QDate, int> &gunTipi = m_gunTipi[m_query.value(0).toString()];
        const QDate day = m_query.value(1).toDate();
        if (gunTipi.contains(day))
            continue;
        const int gunId = m_query.value(2).toInt();
        gunTipi.insert(day, gunId);
        if (!m_gunler.contains(gunId) && !newDayTypes.contains(gunId))
            newDayTypes << gunId;
    }
    if (!newDayTypes.isEmpty())
        readDayTypes(newDayTypes);
}

void KisiPuantaji::readDayTypes(const QList<int> &gunIds)
{
    QStringList ids;
    for (const int id : gunIds) {
        ids << QString::number(id);
        m_gunler.insert(id);
    }
    const QString gunIn =
        QStringLiteral(" where gun_id in (") + ids.join(u',') + QStringLiteral(") order by gun_id, id");
    execOrThrow(m_query, QStringLiteral("select gun_id, basla, bitis from mola") + gunIn);
    while (m_query.next())
        m_molalar[m_query.value(0).toInt()].append({minutesOf(m_query.value(1)), minutesOf(m_query.value(2))});

    execOrThrow(m_query, QStringLiteral("select gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay") + gunIn);
    while (m_query.next())
        m_kurallar[m_query.value(0).toInt()].append(kural(m_query, 1));
}

void KisiPuantaji::PuantajKisi(const TPersonelItem &person, QDate start, QDate end, KisiToplami &toplam)
{
    if (start != m_start || end != m_end || !m_prepared.contains(person.id))
        prepare({person}, start, end);
    m_prepared.remove(person.id);
    const QHash<QDate, int> gunTipleri = m_gunTipi.value(person.hesapKod);
    const QHash<QDate, QList<Kural>> ozel = m_ozel.take(person.id);
    const QHash<QDate, QList<Ziyaret>> ziyaretler = m_ziyaretler.take(person.id);
    const QString prefix = u'(' + QString::number(person.id.toLongLong()) + u','
        + literal(*m_datalar.baglanti().driver(), person.kartno.left(kartnoWidth)) + QStringLiteral(",\"");
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        const auto gunTipi = gunTipleri.constFind(day);
        PuantajGunu gun;
        if (gunTipi != gunTipleri.cend()) {
            gun.molalar = m_molalar.value(*gunTipi);
            gun.kurallar = ozel.contains(day) ? ozel.value(day) : m_kurallar.value(*gunTipi);
        }
        gun.ziyaretler = ziyaretler.value(day);
        const QString dayPrefix = prefix + SqlDate(day) + QStringLiteral("\",");
        for (const HesapSatiri &s : PuantajGunluk(gun, person.dakikaUcreti, m_ayarlar, toplam))
            m_rows << dayPrefix + timeOrNull(s.giris) + u',' + timeOrNull(s.cikis) + QStringLiteral(",1,")
                    + timeOrNull(s.suresay) + u',' + QString::number(s.girishesap) + u',' + timeOrNull(s.surehesap)
                    + u',' + timeOrNull(s.sureasimi) + u',' + exact(s.kesinti) + u',' + QString::number(s.mesaj) + u')';
        QCoreApplication::processEvents();
    }
    m_toplamlar.append({person.id, toplam});
}

// The rows and totals of many persons are committed together: the commit
// is what a run of many persons waits for. Their old rows go in the same
// transaction, while the index pages they share with the new ones are at
// hand; a failure leaves the old rows as they were.
void KisiPuantaji::store()
{
    if (m_toplamlar.isEmpty())
        return;
    const QStringList rows = std::exchange(m_rows, {});
    const QList<Toplam> toplamlar = std::exchange(m_toplamlar, {});
    QList<qlonglong> ids;
    for (const Toplam &kisi : toplamlar)
        ids << kisi.id.toLongLong();
    execOrThrow(m_query, QStringLiteral("start transaction"));
    try {
        execOrThrow(m_query,
                    QStringLiteral("delete from hesapsonuc where personel_id in ") + idList(ids)
                        + QStringLiteral(" and") + between(m_start, m_end));
        for (qsizetype i = 0; i < rows.size(); i += rowsPerInsert)
            execOrThrow(m_query,
                        QStringLiteral("insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                                       "girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj) values ")
                            + rows.mid(i, rowsPerInsert).join(u','));
        for (const Toplam &kisi : toplamlar) {
            const auto minutes = static_cast<int>(qRound64(kisi.toplam.asimGun * 24 * 60) % (24 * 60));
            execOrThrow(m_query,
                        QStringLiteral("update personel_kartlari set toplamkesinti=") + exact(kisi.toplam.kesinti)
                            + QStringLiteral(", kesintisuresi=") + timeOrNull(minutes) + QStringLiteral(" where id in ")
                            + quotedList(*m_datalar.baglanti().driver(), {kisi.id}));
        }
        execOrThrow(m_query, QStringLiteral("commit"));
    } catch (const DatabaseError &) {
        m_query.exec(QStringLiteral("rollback"));
        throw;
    }
}
