/*
 * Shows and edits a terminal id through the DataTable of terminals. The display looks the id up
 * and shows that row's cihazadi, and the combo-box editor lists each row's name with its id as
 * item data. setEditorData selects the current id, and setModelData writes the chosen id back.
 */
#include "terminal/terminallookupdelegate.h"

#include "data/datatable.h"

#include <QComboBox>

TerminalLookupDelegate::TerminalLookupDelegate(DataTable &terminals, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_terminals(terminals)
{
}

QString TerminalLookupDelegate::displayText(const QVariant &value, const QLocale &) const
{
    const int row = m_terminals.findRow(QStringLiteral("id"), value);
    // An id with no row, or a null value, shows as empty text.
    return row < 0 ? QString() : m_terminals.value(row, QStringLiteral("cihazadi")).toString();
}

QWidget *TerminalLookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    for (int row = 0; row < m_terminals.rowCount(); ++row)
        box->addItem(m_terminals.value(row, QStringLiteral("cihazadi")).toString(),
                     m_terminals.value(row, QStringLiteral("id")));
    return box;
}

void TerminalLookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // findData gives -1 for an id that is not listed, which leaves the box with no selection.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
}

void TerminalLookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // With nothing selected nothing is written, so the model keeps its old value.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}
