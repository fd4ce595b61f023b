/*
 * Narrows the personnel model to the persons the typed search matches, while rows not yet stored
 * stay listed. The constructor turns dynamic filtering off and connects every structural or data
 * change of the source to emptying a cache of per-row texts. setSearch swaps in a new
 * PersonelSearch and re-runs the filter. filterAcceptsRow reads each row through person(), which
 * rebuilds the whole cache whenever its size differs from the source's row count.
 */
#include "personnel/personelfilter.h"

PersonelFilter::PersonelFilter(QAbstractItemModel &source, Columns columns, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_columns(columns)
{
    // With dynamic filtering off, a dataChanged from the source does not re-run filterAcceptsRow,
    // so an edited person keeps its place until setSearch invalidates the filter.
    setDynamicSortFilter(false);
    setSourceModel(&source);
    const auto forget = [this] { m_persons.clear(); };
    connect(&source, &QAbstractItemModel::modelReset, this, forget);
    connect(&source, &QAbstractItemModel::layoutChanged, this, forget);
    connect(&source, &QAbstractItemModel::rowsInserted, this, forget);
    connect(&source, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(&source, &QAbstractItemModel::dataChanged, this, forget);
}

void PersonelFilter::setSearch(const QString &text)
{
    m_search = PersonelSearch(text);
    invalidateFilter();
}

const PersonelFilter::Person &PersonelFilter::person(int sourceRow) const
{
    const QAbstractItemModel *source = sourceModel();
    // The source may tell the proxy of new rows before it tells this cache.
    if (m_persons.size() != source->rowCount()) {
        m_persons.clear();
        m_persons.reserve(source->rowCount());
        const auto text = [source](int row, int column) {
            return source->index(row, column).data(Qt::EditRole).toString();
        };
        for (int row = 0; row < source->rowCount(); ++row) {
            // A row whose id is still null has never been stored; filterAcceptsRow accepts such a
            // row whatever the search is.
            m_persons.append({!source->index(row, m_columns.id).data(Qt::EditRole).isNull(),
                              text(row, m_columns.kartno), text(row, m_columns.adi), text(row, m_columns.soyadi)});
        }
    }
    // sourceRow must be below the source's row count, which the rebuild above makes the cache's
    // size.
    return m_persons.at(sourceRow);
}

bool PersonelFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_search.isEmpty())
        return true;
    const Person &shown = person(sourceRow);
    return !shown.stored || m_search.matches(shown.kartno, shown.adi, shown.soyadi);
}
