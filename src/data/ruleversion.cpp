/*
 * Builds the SQL that keeps a change number in row 1 of kural_surumu: for each watched table and
 * each event from triggerset, a trigger that adds one to surum after each changed row. On
 * personel_kartlari an update counts only when a listed column changes; on the other tables any
 * insert, update or delete counts. The same file gives the table's definition, the expression that
 * reads the number, the insert that seeds it, and a check that it can be read.
 */
#include "data/ruleversion.h"

#include "data/triggerset.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

struct Watched
{
    const char *table;
    // For updates: the columns whose change the doors see; empty: any.
    QList<const char *> columns;
};

// The deduction run writes every person's totals at every run: only the
// card, the name and the group of a person count.
const QList<Watched> &watched()
{
    // Only personel_kartlari names columns; the rest count every change.
    static const QList<Watched> tables{
        {"cihazlar", {}},
        {"kapilar", {}},
        {"grup", {}},
        {"plan", {}},
        {"ozel_plan", {}},
        {"gun", {}},
        {"gun_detay", {}},
        {"mola", {}},
        {"personel_kartlari", {"id", "kartno", "adi", "soyadi", "hesap_kod"}},
    };
    return tables;
}

QString triggerName(const Watched &table, const TriggerEvent &event)
{
    // Table, "_surum_", then the event's suffix: one name for each pair, so CREATE OR REPLACE
    // swaps the old trigger for the new.
    return QStringLiteral("%1_surum_%2").arg(QLatin1String(table.table), QLatin1String(event.suffix));
}

QString trigger(const Watched &table, const TriggerEvent &event)
{
    QString condition;
    // Inserts and deletes, and updates of a table with no listed columns, raise the number with no
    // condition.
    if (event.isUpdate() && !table.columns.isEmpty()) {
        QStringList changed;
        for (const char *column : table.columns)
            changed << QStringLiteral("NOT (binary OLD.%1 <=> binary NEW.%1)").arg(QLatin1String(column));
        condition = QStringLiteral(" AND (") + changed.join(QStringLiteral(" OR ")) + u')';
    }
    return QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW\n"
                          "UPDATE kural_surumu SET surum = surum + 1 WHERE id = 1%4;\n")
        .arg(triggerName(table, event), QLatin1String(event.timing), QLatin1String(table.table), condition);
}

} // namespace

namespace RuleVersion {

const TableDef &table()
{
    static const TableDef version{QStringLiteral("kural_surumu"),
                                  {ColumnDef{QStringLiteral("id"), QString(), false, {}, false, false},
                                   ColumnDef{QStringLiteral("surum"), QString(), false, {}, false, false}}};
    return version;
}

QString currentNumberSql()
{
    return QStringLiteral("(select surum from kural_surumu where id = 1)");
}

QStringList triggerNames()
{
    return eachTrigger(watched(), triggerName);
}

QString triggerScript()
{
    // Each statement already ends with ";\n", so they are joined with nothing between.
    return eachTrigger(watched(), trigger).join(QString());
}

bool isKept(const QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    // False when the table is missing, the row is missing or surum is NULL.
    return query.exec(QStringLiteral("select ") + currentNumberSql()) && query.next() && !query.value(0).isNull();
}

QString firstNumberSql()
{
    // IGNORE keeps the number of an existing row 1, so running this again does not reset it.
    return QStringLiteral("INSERT IGNORE INTO kural_surumu (id, surum) VALUES (1, 0);\n");
}

} // namespace RuleVersion
