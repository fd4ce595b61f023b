/*
 * Puts a grid over a DataTable with a row of buttons under it, and ties the table's signals to the
 * "Kaydet" button and the message box. The current row is mirrored both ways: the grid's selection
 * sets the table's current row, and the table's currentRowChanged and modelReset move the grid
 * back. showTableRow leaves the grid alone when it already stands on the row, which ends that
 * round trip. save() closes any open cell editor before asking the table to store.
 */
#include "data/editorgrid.h"

#include "core/messages.h"
#include "data/datatable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

// m_buttons is built before the buttons because button() adds to it; the buttons land in the
// layout in the order they are built here.
EditorGrid::EditorGrid(DataTable &table, const QList<GridColumn> &columns, Messages &messages, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
    , m_messages(messages)
    , m_grid(new QTableView(this))
    , m_buttons(new QHBoxLayout)
    , m_yeni(button(QStringLiteral("Yeni")))
    , m_kaydet(button(QStringLiteral("Kaydet")))
    , m_sil(button(QStringLiteral("Sil")))
    , m_iptal(button(QStringLiteral("İptal")))
    , m_yenile(button(QStringLiteral("Yenile")))
{
    m_grid->setModel(&m_table);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    bindColumns(m_grid, columns);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // The stretch follows the five buttons, so they sit at the left and any added through
    // addButton go after the stretch, at the right.
    m_buttons->addStretch();
    layout->addLayout(m_buttons);

    // Nothing is unsaved when the window is built.
    m_kaydet->setEnabled(false);
    connect(&m_table, &DataTable::insertStarted, m_kaydet, [this] { m_kaydet->setEnabled(true); });
    connect(&m_table, &DataTable::editStarted, m_kaydet, [this] { m_kaydet->setEnabled(true); });
    connect(&m_table, &DataTable::posted, m_kaydet, [this] { m_kaydet->setEnabled(false); });
    connect(&m_table, &DataTable::postFailed, this, [this](const QString &text) { m_messages.error(text); });

    // The grid reports the new index; its row is -1 when nothing is current.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_table.setCurrentRow(current.row()); });
    connect(&m_table, &DataTable::currentRowChanged, this, &EditorGrid::showTableRow);
    // A re-read view keeps its current row, but the grid forgets its own.
    connect(&m_table, &QAbstractItemModel::modelReset, this, [this] { showTableRow(m_table.currentRow()); });
    // The grid starts on the row the table already stands on.
    showTableRow(m_table.currentRow());
}

QPushButton *EditorGrid::button(const QString &caption)
{
    auto *pushButton = new QPushButton(caption, this);
    // A focused button then does not become a dialog's default and is not pressed by Enter while
    // typing.
    pushButton->setAutoDefault(false);
    m_buttons->addWidget(pushButton);
    return pushButton;
}

QPushButton *EditorGrid::addButton(const QString &caption)
{
    return button(caption);
}

void EditorGrid::beginRow(const QVariantHash &values, const QString &focusField)
{
    // Using rowCount as the position appends the new row after the last one.
    const int row = m_table.rowCount();
    // The table may refuse the row; then no values are set and no cell opens.
    if (!m_table.insertRow(row))
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_table.setData(m_table.index(row, m_table.fieldIndex(it.key())), it.value());
    // The table's current row is the new row before the cell gets focus.
    setCurrentRow(row);
    const QModelIndex cell = m_table.index(row, m_table.fieldIndex(focusField));
    m_grid->setFocus();
    m_grid->setCurrentIndex(cell);
    // An unknown focusField gives an invalid index, and no cell opens for typing.
    m_grid->edit(cell);
}

bool EditorGrid::save()
{
    // A cell still open holds what was typed last; it counts as typed.
    const QList<QWidget *> editors = m_grid->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(m_grid, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return m_table.submit();
}

void EditorGrid::cancel()
{
    // Kaydet goes off here whether or not the view had changes to drop.
    m_table.revert();
    m_kaydet->setEnabled(false);
}

void EditorGrid::setCurrentRow(int row)
{
    m_table.setCurrentRow(row);
    // The grid is moved here directly, not only through the table's signal.
    showTableRow(row);
}

void EditorGrid::showTableRow(int row)
{
    // A row out of range, such as -1 on an empty view, leaves the grid where it is.
    if (row < 0 || row >= m_table.rowCount())
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (current.row() != row)
        m_grid->setCurrentIndex(m_table.index(row, current.isValid() ? current.column() : 0));
}
