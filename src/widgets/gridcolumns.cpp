#include "widgets/gridcolumns.h"

#include "data/datatable.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

const QString bindingName = QStringLiteral("gridColumnBinding");

int sectionOf(const QAbstractItemModel &model, const QString &field)
{
    for (int section = 0; section < model.columnCount(); ++section) {
        if (model.headerData(section, Qt::Horizontal, DataTable::FieldNameRole).toString() == field)
            return section;
    }
    return -1;
}

void layOutColumns(QTableView *grid, const QList<GridColumn> &columns)
{
    QAbstractItemModel *model = grid->model();
    QHeaderView *header = grid->horizontalHeader();
    const qreal scale = std::max(1.0, grid->fontMetrics().averageCharWidth() / 5.0);
    // Columns that fit their contents measure the rows in sight only: a list
    // of thousands would otherwise be measured a thousand rows deep on every
    // reset.
    header->setResizeContentsPrecision(0);
    for (int section = 0; section < model->columnCount(); ++section)
        header->setSectionHidden(section, true);
    int position = 0;
    for (const GridColumn &column : columns) {
        const int section = sectionOf(*model, column.field);
        if (section < 0)
            continue;
        model->setHeaderData(section, Qt::Horizontal, column.caption);
        header->setSectionHidden(section, false);
        header->moveSection(header->visualIndex(section), position++);
        if (column.width > 0) {
            header->setSectionResizeMode(section, QHeaderView::Interactive);
            header->resizeSection(section, qRound(column.width * scale));
        } else {
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
        }
    }
}

} // namespace

void bindColumns(QTableView *grid, const QList<GridColumn> &columns)
{
    // The binding lives in a child of the grid that holds the connection to
    // the model, so that binding again or losing the grid drops it.
    delete grid->findChild<QObject *>(bindingName, Qt::FindDirectChildrenOnly);
    if (!grid->model())
        return;
    auto *binding = new QObject(grid);
    binding->setObjectName(bindingName);
    // A reset gives the header its sections back in the table's order, all
    // shown, and reopening a view forgets its captions.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, binding,
                     [grid, columns] { layOutColumns(grid, columns); });
    layOutColumns(grid, columns);
}
