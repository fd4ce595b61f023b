#pragma once

#include <QList>
#include <QString>

class QTableView;

// One column of a grid: the model's field, the caption over it and its width
// in pixels as laid out for a face whose average character is 5 px wide
// (0: as wide as its contents).
struct GridColumn
{
    QString field;
    QString caption;
    int width = 0;
};

// Shows the columns of the grid's model in the given order under the given
// captions and hides all others, whatever order the table holds its columns
// in. Columns are found by the field name that the model's header gives
// under DataTable::FieldNameRole; a field the model lacks is left out. A
// wider face widens the fixed columns in proportion. The layout is made
// again after every reset of the model. Call it once the grid has its model;
// calling it again replaces the columns.
void bindColumns(QTableView *grid, const QList<GridColumn> &columns);
