/*
 * Reads every table that a held copy of the day needs, inside one read-only transaction with a
 * consistent snapshot, and fills a HeldDay::Tables from them. A small Reader wraps one
 * forward-only query. Each statement runs through execOrThrow, and each result row goes to a
 * callback. All statements share that query in a fixed order, from the start of the transaction to
 * the commit. The date-bound tables keep only rows whose tarih lies between now's date and the
 * next date. Plan rows without a day type get a negative day type that no read day type uses.
 */
#include "pass/helddayreader.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "data/guntipleri.h"
#include "data/ruleversion.h"

#include <QSqlQuery>

namespace {

// A NULL column becomes nullopt and anything else becomes its integer, so a missing reference
// stays distinct from an id of 0.
std::optional<qlonglong> idOrNothing(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qlonglong>(value.toLongLong());
}

class Reader
{
public:
    explicit Reader(const QSqlDatabase &connection)
        : m_query(connection)
    {
        // Every statement here is walked once, front to back, so the query never needs rows it has
        // already passed.
        m_query.setForwardOnly(true);
    }

    QSqlQuery &query() { return m_query; }

    // Runs sql on the one shared query and calls row once for each result row. Statements that
    // return nothing, such as the transaction ones, pass an empty callback.
    template<typename Row> void each(const QString &sql, Row row)
    {
        execOrThrow(m_query, sql);
        while (m_query.next())
            row(m_query);
    }

private:
    QSqlQuery m_query;
};

} // namespace

HeldDay::Tables readHeldTables(const QSqlDatabase &connection, int line, const QDateTime &now, HeldVisits visits,
                               bool versioned)
{
    HeldDay::Tables tables;
    tables.readAt = now;
    // The where fragment shared by the date-bound reads. For a now on day D it covers D and D+1,
    // since between includes both ends.
    const QString days = QStringLiteral(" tarih between \"") + SqlDate(now.date()) + QStringLiteral("\" and \"")
        + SqlDate(now.date().addDays(1)) + QStringLiteral("\"");
    Reader read(connection);
    // The snapshot makes every later select see the same committed state. Persons, doors, plans
    // and visits therefore agree with each other even while other lines write.
    read.each(QStringLiteral("start transaction with consistent snapshot, read only"), [](QSqlQuery &) {});
    if (versioned) {
        read.each(QStringLiteral("select ") + RuleVersion::currentNumberSql(), [&](QSqlQuery &q) {
            // A NULL number leaves ruleVersion at its Tables default.
            if (!q.value(0).isNull())
                tables.ruleVersion = q.value(0).toLongLong();
        });
    }
    read.each(QStringLiteral("select id, kartno, adi, soyadi, hesap_kod from personel_kartlari order by kartno, id"),
              [&](QSqlQuery &q) {
                  // The holder name joins adi and soyadi with one space. hesap_kod may be NULL.
                  tables.persons << HeldDay::Person{q.value(0).toLongLong(), q.value(1).toString(),
                                                    q.value(2).toString() + u' ' + q.value(3).toString(),
                                                    idOrNothing(q.value(4))};
              });
    // A line above 0 keeps only that hat's terminals, while 0 reads them all.
    read.each(QStringLiteral("select id, cihazno from cihazlar")
                  + (line > 0 ? QStringLiteral(" where hat=") + QString::number(line) : QString())
                  + QStringLiteral(" order by id"),
              [&](QSqlQuery &q) {
                  tables.terminals << HeldDay::Terminal{q.value(0).toLongLong(), q.value(1).toInt()};
              });
    read.each(QStringLiteral("select id, giris_cihaz_id, cikis_cihaz_id from kapilar order by id"), [&](QSqlQuery &q) {
        // Either device id may be NULL and is then kept as nullopt.
        tables.doors << HeldDay::Door{q.value(0).toLongLong(), idOrNothing(q.value(1)), idOrNothing(q.value(2))};
    });
    read.each(QStringLiteral("select id from grup"), [&](QSqlQuery &q) { tables.groups << q.value(0).toLongLong(); });
    // Holds indexes into tables.plans, not ids, because the day type they get is known only after
    // the day types are read.
    QList<qsizetype> untypedPlans;
    read.each(QStringLiteral("select grup_id, tarih, gun_id from plan where") + days + QStringLiteral(" order by id"),
              [&](QSqlQuery &q) {
                  // A plan row without a group is dropped entirely.
                  if (q.value(0).isNull())
                      return;
                  // The index is taken before the append, so it is the new row's position. With
                  // two plans stored, a third untyped row records 2.
                  if (q.value(2).isNull())
                      untypedPlans << tables.plans.size();
                  tables.plans << HeldDay::Plan{q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toInt()};
              });
    // Runs on the same query and so inside the same snapshot.
    tables.dayTypes = readEveryGunTipi(read.query());
    // A plan row without a day type still plans the day, as one without
    // rules or breaks: it gets a day type that names none.
    int noDayType = -1;
    // Starts at -1 and walks down past every key already present. With -1 and -2 taken, noDayType
    // ends at -3, so it never names a read day type.
    while (tables.dayTypes.contains(noDayType))
        --noDayType;
    for (const qsizetype plan : std::as_const(untypedPlans))
        tables.plans[plan].dayType = noDayType;
    read.each(QStringLiteral("select personel_id, tarih, tip, basla, bitis, sure, giris_sayisi from ozel_plan where")
                  + days + QStringLiteral(" order by id"),
              [&](QSqlQuery &q) {
                  // kuralOf gets the query and column 2, where tip, basla, bitis, sure and
                  // giris_sayisi begin.
                  tables.specials << HeldDay::Special{q.value(0).toLongLong(), q.value(1).toDate(), kuralOf(q, 2)};
              });
    if (visits == HeldVisits::With) {
        // Without okuma_no a literal null keeps column 6 in place, and its toLongLong gives 0.
        const bool numbered = tablesKnowReads(connection);
        read.each(QStringLiteral("select id, personel_id, tarih, giris_saat, cikis_saat, cikisvarmi")
                      + (numbered ? QStringLiteral(", okuma_no") : QStringLiteral(", null"))
                      + QStringLiteral(" from personel_giriscikis where") + days
                      + QStringLiteral(" and giris_izin=1 order by id"),
                  [&](QSqlQuery &q) {
                      // Only rows with giris_izin=1 are read. A visit counts as open when
                      // cikisvarmi is 0.
                      tables.visits << HeldDay::StoredVisit{
                          q.value(1).toLongLong(), q.value(2).toDate(),
                          CardFacts::Visit{q.value(0).toLongLong(), secondsOf(q.value(3)), secondsOf(q.value(4)),
                                           q.value(5).toInt() == 0, q.value(6).toLongLong()}};
                  });
    }
    // Ends the read-only transaction opened at the start.
    read.each(QStringLiteral("commit"), [](QSqlQuery &) {});
    return tables;
}
