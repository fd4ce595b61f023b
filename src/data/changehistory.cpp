/*
 * Turns one list of watched tables and columns into server triggers that copy each changed value
 * into degisiklikler, and reads that history back through a filter. Trigger names, create
 * statements and drop statements all come from watched(), so the three stay in step. eachTrigger
 * pairs each table with each event and hands them to triggerName or trigger. The triggers take who
 * wrote from session variables that each connection sets.
 */
#include "data/changehistory.h"

#include "data/databaseerror.h"
#include "data/triggerset.h"

#include <QSqlQuery>

namespace {

struct Watched
{
    const char *table;
    // The person a row belongs to, as a column of the row; empty where rows
    // belong to no one.
    const char *person;
    // Only these columns are compared and logged; a change to any other column of the table leaves
    // no row.
    QList<const char *> columns;
    // Whether the card road writes the table; its own writes are skipped.
    bool road = false;
};

// The columns whose values move pay or decisions. The deduction run's totals
// in personel_kartlari are its results, written at every run, and stay out;
// hesap_kod is the person's group.
const QList<Watched> &watched()
{
    // Built once on first use; the order here is the order of watchedTables and of the trigger
    // scripts.
    static const QList<Watched> tables{
        {"personel_kartlari", "id", {"kartno", "hesap_kod", "saatucreti_1", "saatucreti_2", "saatucreti_3"}},
        {"plan", "", {"grup_id", "tarih", "gun_id"}},
        {"ozel_plan",
         "personel_id",
         {"personel_id", "tip", "basla", "bitis", "sure", "giris_sayisi", "tarih", "ozelizin"}},
        {"gun", "", {"aciklama", "gun_donum"}},
        {"gun_detay", "", {"gun_id", "tip", "basla", "bitis", "sure", "giris_sayisi"}},
        {"mola", "", {"gun_id", "basla", "bitis"}},
        {"personel_giriscikis",
         "personel_id",
         {"personel_id", "tarih", "giris_saat", "cikis_saat", "giris_izin", "cikisvarmi", "ellegiris", "ellecikis"},
         true},
    };
    return tables;
}

QString triggerName(const Watched &table, const TriggerEvent &event)
{
    return QStringLiteral("%1_degisiklik_%2").arg(QLatin1String(table.table), QLatin1String(event.suffix));
}

// Casting to char gives every branch of the UNION ALL one type and stores values as text; the side
// the event lacks is null, as an insert has no OLD and a delete no NEW.
QString value(bool present, const char *side, const char *column)
{
    return present ? QStringLiteral("cast(%1.%2 as char)").arg(QLatin1String(side), QLatin1String(column))
                   : QStringLiteral("null");
}

// One row per column whose value changed: an insert gives every value it
// sets, a delete every value it took away. Values compare as bytes, so a
// card number changed only in letter case counts. user() is the client's
// login; current_user() would be the trigger's definer.
QString trigger(const Watched &table, const TriggerEvent &event)
{
    // The row whose id and person are logged: NEW whenever the event has one, OLD for a delete.
    const char *row = event.hasNew() ? "NEW" : "OLD";
    QStringList values;
    for (const char *column : table.columns) {
        // One select per watched column; for mola the derived table holds three rows, one each for
        // gun_id, basla and bitis.
        values << QStringLiteral("select '%1' as alan, %2 as eski, %3 as yeni")
                      .arg(QLatin1String(column), value(event.hasOld(), "OLD", column),
                           value(event.hasNew(), "NEW", column));
    }
    // A table whose rows belong to no one logs a null personel_id, so its changes match no card in
    // read.
    const QString person = *table.person ? QStringLiteral("%1.%2").arg(QLatin1String(row), QLatin1String(table.person))
                                         : QStringLiteral("null");
    // The null-safe <=> keeps only columns whose value moved: if only bitis of a mola row changes,
    // one row is written; an insert whose column is null writes nothing for that column, since
    // null <=> null is true.
    QString sql =
        QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW\n"
                       "INSERT INTO degisiklikler (zaman, tablo, satir_id, personel_id, alan, eski_deger, "
                       "yeni_deger, hesap, kullanici, pc, program)\n"
                       "SELECT now(6), '%3', %4.id, %5, d.alan, d.eski, d.yeni, user(), @%6, @%7, @%8\n"
                       "FROM (%9) d\n"
                       "WHERE NOT (binary d.eski <=> binary d.yeni)")
            .arg(triggerName(table, event), QLatin1String(event.timing), QLatin1String(table.table), QLatin1String(row),
                 person, QLatin1String(ChangeHistory::userVariable), QLatin1String(ChangeHistory::pcVariable),
                 QLatin1String(ChangeHistory::programVariable), values.join(QStringLiteral("\n  UNION ALL ")));
    // The clause joins the WHERE above, so a session that has set the road variable to any value
    // logs nothing for this table; a session that never set it reads null.
    if (table.road)
        sql += QStringLiteral(" AND @%1 IS NULL").arg(QLatin1String(ChangeHistory::roadVariable));
    return sql + QStringLiteral(";\n");
}

} // namespace

namespace ChangeHistory {

const TableDef &table()
{
    // A static local, built once and thread-safely on first call.
    static const TableDef history = [] {
        TableDef def{QStringLiteral("degisiklikler"), {}};
        for (const char *name : {"id", "zaman", "tablo", "satir_id", "personel_id", "alan", "eski_deger", "yeni_deger",
                                 "hesap", "kullanici", "pc", "program"})
            def.columns << ColumnDef{QLatin1String(name), QString(), false, {}, false, false};
        return def;
    }();
    return history;
}

QStringList watchedTables()
{
    QStringList names;
    for (const Watched &table : watched())
        names << QLatin1String(table.table);
    return names;
}

QStringList triggerNames()
{
    return eachTrigger(watched(), triggerName);
}

QString triggerScript()
{
    // Joined without a separator, since each statement already ends in a semicolon and a newline.
    return eachTrigger(watched(), trigger).join(QString());
}

QString dropTriggerScript()
{
    QString script;
    // IF EXISTS lets the script run where some or none of the triggers were ever made.
    for (const QString &name : triggerNames())
        script += QStringLiteral("DROP TRIGGER IF EXISTS %1;\n").arg(name);
    return script;
}

QList<Change> read(const QSqlDatabase &connection, const Filter &filter)
{
    QString sql = QStringLiteral(
        "select d.zaman, d.tablo, d.satir_id, p.kartno, concat_ws(' ', p.adi, p.soyadi) as isim, d.alan, "
        "d.eski_deger, d.yeni_deger, d.hesap, d.kullanici, d.pc, d.program "
        "from degisiklikler d left join personel_kartlari p on p.id = d.personel_id "
        "where d.zaman >= ? and d.zaman < ?");
    // The upper bound is the start of the day after filter.to, so the whole last day counts: from
    // the 1st to the 3rd reads 1st 00:00 up to, but not including, 4th 00:00.
    QVariantList values{filter.from.startOfDay(), filter.to.addDays(1).startOfDay()};
    if (!filter.cards.isEmpty()) {
        // One placeholder per card, so three cards give "in (?,?,?)", bound in the same order.
        // Rows with no person have a null kartno and drop out here.
        sql += QStringLiteral(" and p.kartno in (%1)")
                   .arg(QStringList(filter.cards.size(), QStringLiteral("?")).join(u','));
        for (const QString &card : filter.cards)
            values << card;
    }
    if (!filter.person.isEmpty()) {
        // The person matches a card number exactly or any part of the full name; locate gives a
        // 1-based position, 0 when absent. Both placeholders take the same text.
        sql += QStringLiteral(" and (p.kartno = ? or locate(?, concat_ws(' ', p.adi, p.soyadi)) > 0)");
        values << filter.person << filter.person;
    }
    if (!filter.table.isEmpty()) {
        sql += QStringLiteral(" and d.tablo = ?");
        values << filter.table;
    }
    // Rows of one statement share one now(6), so the id breaks the tie.
    sql += QStringLiteral(" order by d.zaman desc, d.id desc");
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        query.addBindValue(v);
    if (!query.exec())
        throw DatabaseError(query.lastError());
    QList<Change> changes;
    while (query.next()) {
        // The indexes follow the select list above; reordering either means reordering both.
        changes << Change{query.value(0).toDateTime(), query.value(1).toString(),  query.value(2).toLongLong(),
                          query.value(3).toString(),   query.value(4).toString(),  query.value(5).toString(),
                          query.value(6).toString(),   query.value(7).toString(),  query.value(8).toString(),
                          query.value(9).toString(),   query.value(10).toString(), query.value(11).toString()};
    }
    return changes;
}

} // namespace ChangeHistory
