/*
 * Shows and edits a column that holds ids of another DataTable's rows. The text is the shown
 * column of the row whose id matches, and the editor lists every row with its id as item data,
 * which setModelData writes back to the cell.
 */
#include "widgets/lookupdelegate.h"

#include "data/datatable.h"

#include <QComboBox>

LookupDelegate::LookupDelegate(DataTable &source, QString shownColumn, bool emptyAllowed, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_source(source)
    , m_shownColumn(std::move(shownColumn))
    , m_emptyAllowed(emptyAllowed)
{
}

QString LookupDelegate::displayText(const QVariant &value, const QLocale &) const
{
    // A null value or an id of no row gives -1 and so an empty text.
    const int row = m_source.findRow(QStringLiteral("id"), value);
    return row < 0 ? QString() : m_source.value(row, m_shownColumn).toString();
}

QWidget *LookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    if (m_emptyAllowed)
        box->addItem(QString(), QVariant());
    for (int row = 0; row < m_source.rowCount(); ++row)
        box->addItem(m_source.value(row, m_shownColumn).toString(), m_source.value(row, QStringLiteral("id")));
    return box;
}

void LookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QVariant value = index.data(Qt::EditRole);
    // findData gives -1 for a value that no item holds, leaving nothing chosen.
    box->setCurrentIndex(value.isNull() && m_emptyAllowed ? 0 : box->findData(value));
}

void LookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // With nothing chosen, the cell keeps its old value.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}
