/*
 * Reads breaks from mola and rules from gun_detay into day types keyed by gun_id, both with the
 * same condition and order, running the two statements in turn on one query. kuralOf turns the
 * columns of a row, from a given column on, into a Kural.
 */
#include "data/guntipleri.h"

#include "base/helpers.h"
#include "data/databaseerror.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

QHash<int, GunTipi> read(QSqlQuery &query, const QString &where)
{
    // Ordering by gun_id, then id, keeps each day's breaks and rules in id order.
    const QString inOrder = where + QStringLiteral(" order by gun_id, id");
    QHash<int, GunTipi> tipler;
    execOrThrow(query, QStringLiteral("select gun_id, basla, bitis from mola") + inOrder);
    while (query.next())
        tipler[query.value(0).toInt()].molalar.append({minutesOf(query.value(1)), minutesOf(query.value(2))});
    execOrThrow(query, QStringLiteral("select gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay") + inOrder);
    while (query.next())
        tipler[query.value(0).toInt()].kurallar.append(kuralOf(query, 1));
    return tipler;
}

} // namespace

Kural kuralOf(const QSqlQuery &query, int first)
{
    const QVariant basla = query.value(first + 1);
    const int baslaDakika = minutesOf(basla);
    // The last field is secondsOf(basla), or 0 when it has no value, less sixty times baslaDakika:
    // 30615 and 510 give 15.
    return {query.value(first).toInt(),        baslaDakika,
            minutesOf(query.value(first + 2)), minutesOf(query.value(first + 3)),
            query.value(first + 4).toInt(),    secondsOf(basla).value_or(0) - baslaDakika * 60};
}

QHash<int, GunTipi> readGunTipleri(QSqlQuery &query, const QList<int> &gunIds)
{
    // An empty list returns at once, since "in ()" is no valid statement.
    if (gunIds.isEmpty())
        return {};
    QStringList ids;
    for (const int id : gunIds)
        ids << QString::number(id);
    // The list holds only formatted numbers joined by commas.
    return read(query, QStringLiteral(" where gun_id in (") + ids.join(u',') + u')');
}

QHash<int, GunTipi> readEveryGunTipi(QSqlQuery &query)
{
    // An empty condition reads every row.
    return read(query, {});
}
