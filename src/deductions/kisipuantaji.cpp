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

// An empty time is -1; a time read back negative is no time of the day
// either, and the computation treats both as missing.
int minuteOrEmpty(const QVariant &value)
{
    return value.isNull() ? -1 : minutesOf(value);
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
                        + idList(ids.mid(first, idsPerStatement)) + QStringLiteral(" and") + tarihBetween(start, end));
}

KisiPuantaji::~KisiPuantaji() = default;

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
    QList<qlonglong> ids;
    QStringList grupIds;
    for (const TPersonelItem &person : persons) {
        ids << person.id.toLongLong();
        m_prepared.insert(person.id);
        m_ozel.remove(person.id);
        m_ziyaretler.remove(person.id);
        if (!m_gunTipi.contains(person.hesapKod) && !grupIds.contains(person.hesapKod))
            grupIds << person.hesapKod;
    }
    if (!grupIds.isEmpty())
        readPlans(grupIds, start, end);

    const QString chosen =
        QStringLiteral(" where personel_id in ") + idList(ids) + QStringLiteral(" and") + tarihBetween(start, end);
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
                    + quotedList(*m_datalar.baglanti().driver(), grupIds) + QStringLiteral(" and")
                    + tarihBetween(start, end) + QStringLiteral(" order by grup_id, tarih, id"));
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
    ResultWriter::Person computed{person.id.toLongLong(), person.kartno, {}, {}};
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        const auto gunTipi = gunTipleri.constFind(day);
        PuantajGunu gun;
        if (gunTipi != gunTipleri.cend()) {
            gun.molalar = m_molalar.value(*gunTipi);
            gun.kurallar = ozel.contains(day) ? ozel.value(day) : m_kurallar.value(*gunTipi);
        }
        gun.ziyaretler = ziyaretler.value(day);
        for (const HesapSatiri &satir : PuantajGunluk(gun, person.dakikaUcreti, m_ayarlar, toplam))
            computed.rows.append({day, satir});
        QCoreApplication::processEvents();
    }
    computed.toplam = toplam;
    m_computed.append(std::move(computed));
}

void KisiPuantaji::store()
{
    if (m_computed.isEmpty())
        return;
    if (!m_writer)
        m_writer = std::make_unique<ResultWriter>(m_datalar.roadSettings().login);
    m_writer->write({m_start, m_end, std::exchange(m_computed, {})});
}

void KisiPuantaji::finish()
{
    if (m_writer)
        m_writer->finish();
}
