/*
 * Small steps shared by the editor windows, built on DataTable and EditorGrid with failures
 * reported through Messages. saveInIdOrder chains them: it saves through the grid, puts the cursor
 * back on the saved row, and orderById then sorts and re-reads the list while keeping that row
 * current.
 */
#include "widgets/editorsteps.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "widgets/editorgrid.h"

#include <QSqlError>

namespace {

const QString idField = QStringLiteral("id");

} // namespace

bool haveDayType(const DataTable &guntable, Messages &messages)
{
    // A null id means the current row has never been stored, or that there is no current row.
    if (!guntable.currentValue(idField).isNull())
        return true;
    messages.warning(QStringLiteral("UYARI"), QStringLiteral("Önce kayıtlı bir gün tipi seçiniz."));
    return false;
}

void reread(DataTable &table, Messages &messages)
{
    if (!table.select())
        messages.error(table.lastError().text());
}

void moveToLastRow(EditorGrid &list)
{
    list.setCurrentRow(list.table().rowCount() - 1);
}

void orderById(EditorGrid &list, Messages &messages)
{
    DataTable &table = list.table();
    // The id is taken before re-reading, because the re-read may move the row to another place.
    const QVariant id = table.currentValue(idField);
    table.setOrder({idField});
    reread(table, messages);
    list.setCurrentRow(table.findRow(idField, id));
}

bool saveInIdOrder(EditorGrid &list, Messages &messages)
{
    DataTable &table = list.table();
    // Read before saving, because a successful post clears the grid's begun-new flag.
    const bool begunNew = list.rowBegunNew();
    const QVariant saved = table.currentValue(idField);
    if (!list.save())
        return false;
    // The list was read again after the save: the saved row may stand at
    // another place.
    if (begunNew)
        moveToLastRow(list);
    else if (!saved.isNull())
        list.setCurrentRow(table.findRow(idField, saved));
    orderById(list, messages);
    return true;
}
