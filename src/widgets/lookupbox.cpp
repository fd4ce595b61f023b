/*
 * Rebuilds a combo box from a DataTable on every reset, insertion, removal or data change of the
 * table: an empty choice at index 0, then one item per row that has an id, holding that id. Each
 * rebuild keeps the chosen id by reading it before clearing and choosing it again afterwards.
 */
#include "widgets/lookupbox.h"

#include "data/datatable.h"

LookupBox::LookupBox(DataTable &source, QString shownColumn, QWidget *parent)
    : QComboBox(parent)
    , m_source(source)
    , m_shownColumn(std::move(shownColumn))
{
    fill();
    connect(&m_source, &QAbstractItemModel::modelReset, this, &LookupBox::fill);
    connect(&m_source, &QAbstractItemModel::rowsInserted, this, &LookupBox::fill);
    connect(&m_source, &QAbstractItemModel::rowsRemoved, this, &LookupBox::fill);
    connect(&m_source, &QAbstractItemModel::dataChanged, this, &LookupBox::fill);
    // activated fires only on a user's choice, so the rebuilds in fill never emit chosen.
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT chosen(value()); });
}

QVariant LookupBox::value() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void LookupBox::setValue(const QVariant &id)
{
    if (id.isNull()) {
        setCurrentIndex(0);
        return;
    }
    const qlonglong wanted = id.toLongLong();
    // Starts at 1 because the empty choice's null data would read as 0 and match an id of 0.
    for (int item = 1; item < count(); ++item) {
        if (itemData(item).toLongLong() == wanted) {
            setCurrentIndex(item);
            return;
        }
    }
    setCurrentIndex(-1);
}

void LookupBox::fill()
{
    const QVariant kept = value();
    clear();
    addItem(QString(), QVariant());
    for (int row = 0; row < m_source.rowCount(); ++row) {
        const QVariant id = m_source.value(row, QStringLiteral("id"));
        // A row not stored yet has no id to hold.
        if (!id.isNull())
            addItem(m_source.value(row, m_shownColumn).toString(), id.toLongLong());
    }
    setValue(kept);
}
