#include "widgets/editorgrid.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "widgets/celldelegates.h"
#include "widgets/celleditwatch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A grid whose cells end on their own: the usual view hands Enter on to the
// model as "store the row" and Esc as "drop the row", so one key in the
// first cell of a new row would store it unfinished or throw it away.
class CellEditView : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            const QModelIndex next = currentIndex().siblingAtColumn(nextShownColumn(currentIndex().column()));
            if (next.isValid())
                setCurrentIndex(next);
            return;
        }
        if (hint == QAbstractItemDelegate::RevertModelCache)
            hint = QAbstractItemDelegate::NoHint;
        QTableView::closeEditor(editor, hint);
    }

private:
    int nextShownColumn(int column) const
    {
        const int visual = horizontalHeader()->visualIndex(column);
        for (int v = visual + 1; v < horizontalHeader()->count(); ++v) {
            const int logical = horizontalHeader()->logicalIndex(v);
            if (!isColumnHidden(logical))
                return logical;
        }
        return -1;
    }
};

} // namespace

EditorGrid::EditorGrid(DataTable &table, const QList<GridColumn> &columns, Messages &messages, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
    , m_messages(messages)
    , m_grid(new CellEditView(this))
    , m_buttons(new QHBoxLayout)
    , m_yeni(button(QStringLiteral("Yeni")))
    , m_kaydet(button(QStringLiteral("Kaydet")))
    , m_sil(button(QStringLiteral("Sil")))
    , m_iptal(button(QStringLiteral("İptal")))
    , m_yenile(button(QStringLiteral("Yenile")))
{
    m_grid->setModel(&m_table);
    m_grid->setItemDelegate(new TypedOnlyDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    bindColumns(m_grid, columns);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_buttons->addStretch();
    layout->addLayout(m_buttons);

    m_kaydet->setEnabled(false);
    connect(&m_table, &DataTable::insertStarted, m_kaydet, [this] {
        if (m_insertEnablesSave)
            m_kaydet->setEnabled(true);
    });
    connect(&m_table, &DataTable::editStarted, m_kaydet, [this] { m_kaydet->setEnabled(true); });
    connect(&m_table, &DataTable::posted, m_kaydet, [this] { m_kaydet->setEnabled(false); });
    // A list read again, here or by another window, holds no begun row.
    connect(&m_table, &DataTable::posted, this, [this] { m_rowBegunNew = false; });
    connect(&m_table, &QAbstractItemModel::modelReset, this, [this] { m_rowBegunNew = false; });
    connect(&m_table, &DataTable::postFailed, this, [this](const QString &text) { m_messages.error(text); });
    // Typing enables "Kaydet" at once, whatever the row held before; the
    // view learns of the change when the cell is left.
    connect(new CellEditWatch(m_grid), &CellEditWatch::changed, m_kaydet, [this] {
        if (m_insertEnablesSave || !m_table.currentValue(QStringLiteral("id")).isNull())
            m_kaydet->setEnabled(true);
    });
    m_grid->installEventFilter(this);
    // Leaving the list for another part of its window posts the row being
    // edited, as moving to another row does: a detail list that follows its
    // master to another row would drop it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && now && isAncestorOf(old) && !isAncestorOf(now) && now->window() == window() && m_table.isDirty())
            save();
    });

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_table.setCurrentRow(current.row()); });
    connect(&m_table, &DataTable::currentRowChanged, this, &EditorGrid::showTableRow);
    // A re-read view keeps its current row, but the grid forgets its own.
    connect(&m_table, &QAbstractItemModel::modelReset, this, [this] { showTableRow(m_table.currentRow()); });
    showTableRow(m_table.currentRow());
}

QPushButton *EditorGrid::button(const QString &caption)
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setAutoDefault(false);
    m_buttons->addWidget(pushButton);
    return pushButton;
}

QPushButton *EditorGrid::addButton(const QString &caption)
{
    return button(caption);
}

void EditorGrid::acceptRowsTypedAtEnd(const QString &focusField, std::function<bool()> mayBegin)
{
    m_typedRowField = focusField;
    m_mayBeginTypedRow = std::move(mayBegin);
}

bool EditorGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool atEnd = m_grid->currentIndex().row() >= m_table.rowCount() - 1;
    if (key == Qt::Key_Down && atEnd && m_mayBeginTypedRow && m_mayBeginTypedRow()) {
        beginRow({}, m_typedRowField);
        return true;
    }
    // A second Esc, once the cell is closed, is "İptal" with all it does in
    // the window; with nothing to drop it closes the window as usual.
    if (key == Qt::Key_Escape && m_table.isDirty()) {
        m_iptal->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool EditorGrid::beginRow(const QVariantHash &values, const QString &focusField)
{
    // The view holds one unsaved row at a time.
    if (!save())
        return false;
    const int row = m_table.rowCount();
    if (!m_table.insertRow(row))
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_table.setData(m_table.index(row, m_table.fieldIndex(it.key())), it.value());
    {
        // The grid stores a row when its current row moves; moving onto the
        // begun row must not store it yet.
        const QSignalBlocker quiet(m_grid->selectionModel());
        setCurrentRow(row);
    }
    const QModelIndex cell = m_table.index(row, m_table.fieldIndex(focusField));
    m_grid->setFocus();
    m_grid->setCurrentIndex(cell);
    m_grid->viewport()->update();
    m_grid->edit(cell);
    m_rowBegunNew = true;
    return true;
}

bool EditorGrid::save()
{
    // A cell still open holds what was typed last; it counts as typed.
    // Editors closed already wait hidden for their deletion.
    const QList<QWidget *> editors = m_grid->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        if (editor->isHidden())
            continue;
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(m_grid, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return m_table.submit();
}

bool EditorGrid::storePending()
{
    if (!m_table.isDirty() || save())
        return true;
    showTableRow(m_table.currentRow());
    m_grid->setFocus();
    return false;
}

void EditorGrid::cancel()
{
    const int row = m_table.currentRow();
    dropChanges();
    m_kaydet->setEnabled(false);
    setCurrentRow(std::min(row, m_table.rowCount() - 1));
}

void EditorGrid::dropChanges()
{
    // A begun row that goes moves the grid's current row, and moving the
    // current row would store the very row being dropped.
    const QSignalBlocker quiet(m_grid->selectionModel());
    m_table.revert();
    m_rowBegunNew = false;
    m_grid->viewport()->update();
}

bool EditorGrid::removeCurrentRow()
{
    const int row = m_table.currentRow();
    if (row < 0)
        return false;
    m_kaydet->setEnabled(false);
    // Unsaved changes go with the row; a row never stored is gone with them.
    dropChanges();
    if (row < m_table.rowCount()) {
        if (!m_table.removeRow(row)) {
            m_messages.error(m_table.lastError().text());
            m_table.select();
            return false;
        }
        m_table.select();
    }
    setCurrentRow(std::min(row, m_table.rowCount() - 1));
    return true;
}

void EditorGrid::setCurrentRow(int row)
{
    m_table.setCurrentRow(row);
    showTableRow(row);
}

void EditorGrid::showTableRow(int row)
{
    if (row < 0 || row >= m_table.rowCount())
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (current.row() != row)
        m_grid->setCurrentIndex(m_table.index(row, current.isValid() ? current.column() : 0));
}
