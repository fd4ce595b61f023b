/*
 * Computes each chosen person's deduction rows for one date range and collects them for a writer.
 * prepare reads ahead for a group of persons. The group plans and day types it reads stay cached
 * while the range stays the same. The special plans and permitted visits go into per-person maps.
 * PuantajKisi takes a person's entries out of those maps, builds a PuantajGunu for each day and
 * passes it to PuantajGunluk. Its rows wait until store hands them over.
 */
#include "deductions/kisipuantaji.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/guntipleri.h"
#include "data/quotedlist.h"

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

} // namespace

QList<TPersonelItem> personelItems(const QSqlDatabase &connection, const QList<qlonglong> &ids)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    execOrThrow(query,
                QStringLiteral("select id, kartno,hesap_kod, saatucreti_1  from personel_kartlari where id in ")
                    + idList(ids));
    QList<TPersonelItem> persons;
    while (query.next())
        persons.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toDouble() / 60});
    return persons;
}

void DeleteBefore(const QSqlDatabase &connection, const QList<qlonglong> &ids, QDate start, QDate end)
{
    QSqlQuery query(connection);
    // The ids go in slices of idsPerStatement, so no statement's in-list grows with the number of
    // persons.
    for (qsizetype first = 0; first < ids.size(); first += idsPerStatement)
        execOrThrow(query,
                    QStringLiteral("delete from hesapsonuc where personel_id in ")
                        + idList(ids.mid(first, idsPerStatement)) + QStringLiteral(" and") + tarihBetween(start, end));
}

KisiPuantaji::~KisiPuantaji() = default;

KisiPuantaji::KisiPuantaji(const QSqlDatabase &connection, const ConnectionSettings &login,
                           const PuantajAyarlari &ayarlar)
    : m_connection(connection)
    , m_login(login)
    , m_ayarlar(ayarlar)
    , m_query(connection)
{
    m_query.setForwardOnly(true);
}

void KisiPuantaji::forgetRange(QDate start, QDate end)
{
    // The same range keeps every cache. A new range drops only the group plans, which are read by
    // date; day types do not depend on the range and stay read.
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
        ids << person.id;
        m_prepared.insert(person.id);
        // A person prepared again is read afresh, so rows from an earlier prepare are not mixed
        // with the new ones.
        m_ozel.remove(person.id);
        m_ziyaretler.remove(person.id);
        // Only groups whose plans are not read yet for this range are queried, each once however
        // many persons share it.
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
        m_ozel[m_query.value(0).toLongLong()][m_query.value(1).toDate()].append(kuralOf(m_query, 2));

    execOrThrow(m_query,
                QStringLiteral("select personel_id, tarih, giris_saat, cikis_saat, mesaj from personel_giriscikis")
                    + chosen + QStringLiteral(" and (giris_izin=1)") + inOrder);
    while (m_query.next())
        m_ziyaretler[m_query.value(0).toLongLong()][m_query.value(1).toDate()].append(
            {minuteOrEmpty(m_query.value(2)), minuteOrEmpty(m_query.value(3)), m_query.value(4).toInt()});
}

void KisiPuantaji::readPlans(const QStringList &grupIds, QDate start, QDate end)
{
    execOrThrow(m_query,
                QStringLiteral("select grup_id, tarih, gun_id from plan where grup_id in ")
                    + quotedList(*m_connection.driver(), grupIds) + QStringLiteral(" and") + tarihBetween(start, end)
                    + QStringLiteral(" order by grup_id, tarih, id"));
    QList<int> newDayTypes;
    for (const QString &grup : grupIds)
        m_gunTipi[grup];
    while (m_query.next()) {
        QHash<QDate, int> &gunTipi = m_gunTipi[m_query.value(0).toString()];
        const QDate day = m_query.value(1).toDate();
        // With rows in id order, the first row of a day wins and later rows for that day are
        // skipped.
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
    for (const int id : gunIds)
        m_gunler.insert(id);
    m_gunTipleri.insert(readGunTipleri(m_query, gunIds));
}

void KisiPuantaji::PuantajKisi(const TPersonelItem &person, QDate start, QDate end, KisiToplami &toplam)
{
    // A person computed without prepare, or for another range, is read alone. A different range
    // also drops the group caches.
    if (start != m_start || end != m_end || !m_prepared.contains(person.id))
        prepare({person}, start, end);
    m_prepared.remove(person.id);
    const QHash<QDate, int> gunTipleri = m_gunTipi.value(person.hesapKod);
    // take empties the person's entries, so the maps hold only persons prepared and not yet
    // computed.
    const QHash<QDate, QList<Kural>> ozel = m_ozel.take(person.id);
    const QHash<QDate, QList<Ziyaret>> ziyaretler = m_ziyaretler.take(person.id);
    ResultWriter::Person computed{person.id, person.kartno, {}, {}};
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        const auto gunTipi = gunTipleri.constFind(day);
        PuantajGunu gun;
        if (gunTipi != gunTipleri.cend()) {
            const GunTipi tip = m_gunTipleri.value(*gunTipi);
            gun.molalar = tip.molalar;
            // A special plan replaces the day type's rules but keeps its breaks, and it counts
            // only on a day the group has planned. An unplanned day has no breaks and no rules.
            gun.kurallar = ozel.contains(day) ? ozel.value(day) : tip.kurallar;
        }
        gun.ziyaretler = ziyaretler.value(day);
        for (const HesapSatiri &satir : PuantajGunluk(gun, person.dakikaUcreti, m_ayarlar, toplam))
            computed.rows.append({day, satir});
    }
    computed.toplam = toplam;
    m_computed.append(std::move(computed));
}

void KisiPuantaji::store()
{
    if (m_computed.isEmpty())
        return;
    if (!m_writer)
        m_writer = std::make_unique<ResultWriter>(m_login);
    // exchange leaves m_computed empty, so the next store sends only later rows. The writer is
    // made on the first store that has rows.
    m_writer->write({m_start, m_end, std::exchange(m_computed, {})});
}

void KisiPuantaji::finish()
{
    if (m_writer)
        m_writer->finish();
}
