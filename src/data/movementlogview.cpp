/*
 * Shows the movement log as the rows read from the table followed by rows appended in memory
 * through appendStored, held in a deque of at most m_limit. Row indexes below readRows() go to
 * DataTable; those from readRows() on index m_rows. A model reset empties the appended rows and
 * the name set. insertRows refuses every call, so appendStored is the only way a row joins.
 */
#include "data/movementlogview.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

// The columns a row holds, in the order of its slots.
const std::array<QLatin1StringView, 9> slotNames{
    QLatin1StringView("id"),    QLatin1StringView("kartno"),     QLatin1StringView("isim"),
    QLatin1StringView("tarih"), QLatin1StringView("saat"),       QLatin1StringView("cihaz"),
    QLatin1StringView("kapi"),  QLatin1StringView("gecisdurum"), QLatin1StringView("durummesaj")};

// Matches a column name to its slot without regard to case; a column outside the nine gives -1,
// which valueOf answers with an empty value.
int slotOf(const QString &field)
{
    for (int slot = 0; slot < int(slotNames.size()); ++slot) {
        if (field.compare(slotNames.at(slot), Qt::CaseInsensitive) == 0)
            return slot;
    }
    return -1;
}

} // namespace

MovementLogView::MovementLogView(const TableDef &definition, const QSqlDatabase &connection, QObject *parent, int limit)
    : DataTable(definition, connection, parent)
    , m_limit(limit)
{
    // Reading the table again brings whatever it holds.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &MovementLogView::forgetRows);
}

// Runs before the model resets, so the row count after the reset is the rows read and nothing
// else.
void MovementLogView::forgetRows()
{
    m_rows.clear();
    m_names.clear();
    m_trimmed = false;
}

MovementLogView::Row MovementLogView::rowOf(const StoredRead &read)
{
    const ReadRows::Movement &movement = read.rows.movement;
    Row row;
    // An offline read has no movement id yet; 0 stands in the row, and valueOf shows an empty id
    // for it.
    row.id = read.movementId.value_or(0);
    // The text the kartno column holds, made once for the row's life.
    row.kartno = kartMetni(movement.cardNumber);
    // insert hands back the stored string, so rows with the same name, cut to nameWidth (30),
    // share one QString.
    row.isim = *m_names.insert(movement.name.left(ReadRows::Movement::nameWidth));
    row.tarih = movement.date;
    // As the table keeps it: whole seconds.
    row.saat = QTime(movement.time.hour(), movement.time.minute(), movement.time.second());
    // doorId -1 stays -1 as qint16, which valueOf shows as an empty kapi.
    row.codes = {qint16(movement.terminal), qint16(movement.doorId), qint16(movement.status),
                 qint16(movement.messageCode)};
    row.offline = read.offline;
    return row;
}

QVariant MovementLogView::valueOf(const Row &row, int slot)
{
    switch (slot) {
    case Id:
        return row.offline ? QVariant() : QVariant(row.id);
    case Kartno:
        return row.kartno;
    case Isim:
        return row.isim;
    case Tarih:
        return row.tarih;
    case Saat:
        return row.saat;
    case Kapi:
        // Kapi - Cihaz is 1, the door's place in codes; a negative door gives a null value.
        return row.codes.at(Kapi - Cihaz) < 0 ? QVariant() : QVariant(int(row.codes.at(Kapi - Cihaz)));
    case Cihaz:
    case Gecisdurum:
    case Durummesaj:
        // Cihaz reads codes[0], Gecisdurum codes[2], Durummesaj codes[3].
        return int(row.codes.at(slot - Cihaz));
    default:
        return {};
    }
}

void MovementLogView::appendStored(const StoredRead &read)
{
    // The oldest appended row sits at index readRows(), just after the rows read; read rows are
    // never dropped. With limit 10000 and 10000 held, one goes and one comes, so the count stays
    // 10000.
    if (int(m_rows.size()) >= m_limit) {
        m_trimmed = true;
        beginRemoveRows(QModelIndex(), readRows(), readRows());
        m_rows.pop_front();
        endRemoveRows();
    }
    // Taken after any removal, so it is the new last index.
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(rowOf(read));
    endInsertRows();
    resetCurrentRow(at);
    Q_EMIT posted();
}

int MovementLogView::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : readRows() + int(m_rows.size());
}

Qt::ItemFlags MovementLogView::flags(const QModelIndex &index) const
{
    // Appended rows can be selected but never edited.
    if (index.isValid() && index.row() >= readRows())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return DataTable::flags(index);
}

QVariant MovementLogView::data(const QModelIndex &index, int role) const
{
    // -1 for an invalid index or a row read from the table.
    const int appended = index.isValid() ? index.row() - readRows() : -1;
    if (appended < 0)
        return role == OfflineRole ? QVariant(false) : DataTable::data(index, role);
    if (role == OfflineRole)
        return m_rows.at(size_t(appended)).offline;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The slot is found by the field's name, so the order of the record's columns does not matter.
    const QVariant value = valueOf(m_rows.at(size_t(appended)), slotOf(record().fieldName(index.column())));
    return role == Qt::DisplayRole ? shown(index.column(), value) : value;
}

bool MovementLogView::insertRows(int, int, const QModelIndex &)
{
    // Leaves the reason in lastError for whoever tried to insert.
    setLastError(QSqlError(QString(), QStringLiteral("'%1' tablosuna satır buradan eklenemez.").arg(tableName()),
                           QSqlError::StatementError));
    return false;
}
