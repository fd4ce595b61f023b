/*
 * Wraps one defined table as an editable Qt SQL model with a current row, an optional master it
 * follows by key, an optional fixed filter, and checks run before each write. open() binds the
 * table, reads the server's text limits, requires every non-optional defined column, then reads
 * all rows or the master's details. submit() drives the overridden insert and update hooks, which
 * refuse empty required fields and over-long texts before the driver runs and set m_wrote so that
 * submit can raise posted. A per-field cache of the first row holding each value is built on
 * demand and dropped on every model change.
 */
#include "data/datatable.h"

#include <QScopedValueRollback>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

DataTable::DataTable(const TableDef &definition, const QSqlDatabase &connection, QObject *parent)
    : QSqlTableModel(parent, connection)
    , m_definition(definition)
{
    // With OnRowChange, edits are stored when the row changes or submit is called.
    setEditStrategy(OnRowChange);
    // Any change to rows or their values can move a value to another row, so every cached lookup
    // is dropped at once.
    const auto forgetLookups = [this] { m_lookup.clear(); };
    connect(this, &QAbstractItemModel::modelReset, this, forgetLookups);
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetLookups);
    connect(this, &QAbstractItemModel::rowsRemoved, this, forgetLookups);
    connect(this, &QAbstractItemModel::layoutChanged, this, forgetLookups);
    connect(this, &QAbstractItemModel::dataChanged, this, forgetLookups);
    // A new detail row gets its master's current id in the link column, marked generated so that
    // the insert writes it.
    connect(this, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &record) {
        if (m_master && record.contains(m_linkColumn)) {
            record.setValue(m_linkColumn, m_master->currentValue(QStringLiteral("id")));
            record.setGenerated(m_linkColumn, true);
        }
    });
}

void DataTable::setOrder(const QStringList &columns)
{
    m_order = columns;
}

void DataTable::setMaster(DataTable *master, const QString &linkColumn)
{
    m_master = master;
    m_linkColumn = linkColumn;
    // A closed detail ignores its master's moves; open() brings it up to date.
    const auto follow = [this] {
        if (m_open)
            followMaster();
    };
    connect(master, &DataTable::currentRowChanged, this, follow);
    // A master read again may stand on another row at the same place (one
    // was deleted) or its new row may now have its key.
    connect(master, &QAbstractItemModel::modelReset, this, follow);
}

QString DataTable::orderByClause() const
{
    if (m_order.isEmpty())
        return {};
    QStringList columns;
    for (const QString &column : m_order)
        columns << database().driver()->escapeIdentifier(column, QSqlDriver::FieldName);
    return QStringLiteral("ORDER BY ") + columns.join(QStringLiteral(", "));
}

bool DataTable::open()
{
    // setTable reads the table's fields; an empty record means the table is absent or unreadable,
    // and the view stays closed.
    setTable(m_definition.name);
    if (record().isEmpty() || !readTextLimits())
        return false;
    for (const ColumnDef &column : m_definition.columns) {
        const int field = record().indexOf(column.name);
        // An optional column may be absent; any other missing column refuses the open with an
        // error naming it.
        if (field < 0 && column.optional)
            continue;
        if (field < 0) {
            refuseMissingColumn(column.name);
            return false;
        }
        if (!column.label.isEmpty())
            setHeaderData(field, Qt::Horizontal, column.label);
    }
    // A detail reads only its master's current rows; other views read everything within the kept
    // column's filter.
    if (!(m_master ? followMaster() : selectAll()))
        return false;
    m_open = true;
    // followMaster has already set a detail's current row; a standalone view starts on its first
    // row, or on -1 when empty.
    if (!m_master)
        resetCurrentRow(rowCount() > 0 ? 0 : -1);
    return true;
}

void DataTable::keepTo(const QString &column, const QVariant &value)
{
    // Takes effect at the next selectAll, only for a view without a master and only when the table
    // has that column.
    m_keptColumn = column;
    m_keptValue = value;
}

bool DataTable::selectAll()
{
    // keepTo("hat", 3) gives the filter `hat`=3; a table without that column is read unfiltered.
    if (!m_master && !m_keptColumn.isEmpty() && record().indexOf(m_keptColumn) >= 0)
        setFilter(database().driver()->escapeIdentifier(m_keptColumn, QSqlDriver::FieldName) + u'='
                  + QString::number(m_keptValue.toLongLong()));
    if (!select())
        return false;
    // The model fetches in batches; every batch is read here so that rowCount and the lookups
    // cover the whole table.
    while (canFetchMore())
        fetchMore();
    return true;
}

void DataTable::close()
{
    clear();
    m_open = false;
    resetCurrentRow(-1);
}

bool DataTable::followMaster()
{
    const QVariant masterId = m_master->currentValue(QStringLiteral("id"));
    const QString link = database().driver()->escapeIdentifier(m_linkColumn, QSqlDriver::FieldName);
    // Master id 42 gives `personel_id`=42; with no current master id the filter 0=1 matches
    // nothing and the detail shows empty.
    setFilter(masterId.isValid() ? link + u'=' + QString::number(masterId.toLongLong()) : QStringLiteral("0=1"));
    const bool selected = selectAll();
    // The current row is reset even when the select failed, so listeners see -1 for an empty
    // model.
    resetCurrentRow(rowCount() > 0 ? 0 : -1);
    return selected;
}

void DataTable::resetCurrentRow(int row)
{
    m_currentRow = row;
    Q_EMIT currentRowChanged(row);
}

void DataTable::setCurrentRow(int row)
{
    // Out-of-range rows and the row already current raise no signal; -1 clears the choice.
    if (row < -1 || row >= rowCount() || row == m_currentRow)
        return;
    resetCurrentRow(row);
}

QVariant DataTable::value(int row, const QString &column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // An unknown column gives field -1 and an invalid index, so an empty value.
    return index(row, fieldIndex(column)).data(Qt::EditRole);
}

namespace {
// Numbers match numbers whatever their integer type; text matches text
// exactly, letter case included.
QString lookupKey(const QVariant &value)
{
    // The prefix keeps text and numbers apart: the text "5" gives $5, the number 5 gives #5,
    // whether int or long.
    if (value.metaType().id() == QMetaType::QString)
        return u'$' + value.toString();
    return u'#' + QString::number(value.toLongLong());
}
} // namespace

QHash<QString, int> &DataTable::lookupOf(int field) const
{
    // The hash is filled on first use for the field and reused until a model change clears
    // m_lookup.
    QHash<QString, int> &rows = m_lookup[field];
    if (rows.isEmpty()) {
        for (int row = 0; row < rowCount(); ++row) {
            const QVariant value = index(row, field).data(Qt::EditRole);
            if (value.isNull())
                continue;
            const QString key = lookupKey(value);
            // Only the first row holding a value is kept, so findRow gives the topmost of
            // duplicates.
            if (!rows.contains(key))
                rows.insert(key, row);
        }
    }
    return rows;
}

int DataTable::findRow(const QString &column, const QVariant &wanted) const
{
    const int field = fieldIndex(column);
    // Nulls are never looked up, just as they are left out of the hash.
    if (field < 0 || wanted.isNull())
        return -1;
    return lookupOf(field).value(lookupKey(wanted), -1);
}

void DataTable::reloadIfShowing(qlonglong masterId)
{
    const QVariant shown = m_master ? m_master->currentValue(QStringLiteral("id")) : QVariant();
    // Only an open detail showing masterId is read again; any other picks the change up at its
    // master's next move.
    if (m_open && shown.isValid() && shown.toLongLong() == masterId)
        followMaster();
}

bool DataTable::insertRows(int row, int count, const QModelIndex &parent)
{
    if (!QSqlTableModel::insertRows(row, count, parent))
        return false;
    Q_EMIT insertStarted();
    return true;
}

bool DataTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Dirtiness is checked before the base setData marks the row, so editStarted fires only on the
    // first edit of a clean row.
    const bool firstChange = role == Qt::EditRole && index.isValid() && !rowIsDirty(index.row());
    if (!QSqlTableModel::setData(index, value, role))
        return false;
    if (firstChange)
        Q_EMIT editStarted();
    return true;
}

bool DataTable::rowIsDirty(int row) const
{
    for (int column = 0; column < columnCount(); ++column) {
        if (isDirty(index(row, column)))
            return true;
    }
    return false;
}

bool DataTable::submit()
{
    // Cleared first so that posted reflects only this submit; the insert and update hooks set it
    // after a write succeeds.
    m_wrote = false;
    const bool stored = QSqlTableModel::submit();
    // Announced once the model has settled, so that a listener may read the
    // view again.
    if (stored && std::exchange(m_wrote, false))
        Q_EMIT posted();
    // Failures inside appendRow or removeRows are left to their callers and raise no postFailed.
    if (!stored && !m_appending && !m_removing)
        Q_EMIT postFailed(lastError().text());
    return stored;
}

bool DataTable::removeRows(int row, int count, const QModelIndex &parent)
{
    // The flag is restored when the call returns, however it returns.
    const QScopedValueRollback removing(m_removing, true);
    return QSqlTableModel::removeRows(row, count, parent);
}

bool DataTable::selectRow(int row)
{
    // A row this view has just stored holds what was written and the key the
    // database gave it; reading it back would only cost the caller time.
    if (m_appending)
        return true;
    return QSqlTableModel::selectRow(row);
}

bool DataTable::appendRow(const QVariantHash &values)
{
    // The row goes at the end; a given column the table lacks undoes the insert and names the
    // column in the error.
    const int row = rowCount();
    if (!insertRow(row))
        return false;
    QSqlRecord newRow = record(row);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int field = newRow.indexOf(it.key());
        if (field < 0) {
            revertRow(row);
            refuseMissingColumn(it.key());
            return false;
        }
        newRow.setValue(field, it.value());
        newRow.setGenerated(field, true);
    }
    m_appending = true;
    // m_appending keeps selectRow from reading the row back and submit from raising postFailed
    // during this store.
    const bool stored = setRecord(row, newRow) && submit();
    m_appending = false;
    if (!stored) {
        // The failure is saved before revertRow and set back after it, so lastError still tells
        // why the store failed.
        const QSqlError failure = lastError();
        revertRow(row);
        setLastError(failure);
        return false;
    }
    m_currentRow = row;
    Q_EMIT currentRowChanged(row);
    return true;
}

QVariant DataTable::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlTableModel::data(index, role);
    // Only the display role is reformatted; editing and lookups see the stored value.
    return role == Qt::DisplayRole ? shown(index.column(), value) : value;
}

QVariant DataTable::shown(int section, const QVariant &value) const
{
    if (value.isNull())
        return value;
    // Dates read the Turkish way, whatever the machine's locale.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The driver hands TIME values over as text; some columns show only hh:mm.
    const ColumnDef *column = m_definition.column(record().fieldName(section));
    // Only columns flagged hoursMinutes are cut; others show as the driver gives them.
    if (!column || !column->hoursMinutes)
        return value;
    const QTime time = value.toTime();
    if (time.isValid())
        return time.toString(QStringLiteral("hh:mm"));
    // A duration past 23:59 is no time of day, but reads the same way.
    return value.toString().section(u':', 0, 1);
}

QVariant DataTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Gives the raw column name whatever label setHeaderData set for the column.
    if (role == FieldNameRole && orientation == Qt::Horizontal)
        return record().fieldName(section);
    return QSqlTableModel::headerData(section, orientation, role);
}

void DataTable::refuseMissingColumn(const QString &column)
{
    // The error carries no native code, so a DatabaseError made from it reports neither a lost
    // connection nor worth retrying.
    setLastError(QSqlError(QString(),
                           QStringLiteral("'%1' tablosunda '%2' alanı bulunamadı.").arg(m_definition.name, column),
                           QSqlError::StatementError));
}

bool DataTable::refuseEmptyRequired(const QSqlRecord &values, bool newRow)
{
    for (const ColumnDef &column : m_definition.columns) {
        const int field = values.indexOf(column.name);
        if (!column.required || field < 0)
            continue;
        const bool set = values.isGenerated(field);
        // An update checks only the fields it writes; an insert checks every required field,
        // counting one not written as empty.
        if (!set && !newRow)
            continue;
        const QVariant value = set ? values.value(field) : QVariant();
        // An empty text counts as null: a required field given "" is refused.
        if (value.isNull() || value.toString().isEmpty()) {
            setLastError(QSqlError(
                QString(),
                QStringLiteral("Field '%1' must have a value").arg(column.label.isEmpty() ? column.name : column.label),
                QSqlError::StatementError));
            return true;
        }
    }
    return false;
}

bool DataTable::readTextLimits()
{
    // A server that is not strict would cut a longer text silently, so the
    // limits are checked here, as the server counts them: in characters.
    QSqlQuery query(database());
    // Only this table's char and varchar columns in the current database are read; names are
    // lower-cased to match the record's field names whatever their case.
    query.prepare(QStringLiteral("select column_name, character_maximum_length from information_schema.columns "
                                 "where table_schema = database() and table_name = ? "
                                 "and data_type in ('char', 'varchar')"));
    query.addBindValue(m_definition.name);
    if (!query.exec()) {
        setLastError(query.lastError());
        return false;
    }
    // The old limits are cleared only after the query succeeded, so a failed read keeps them.
    m_textLimits.clear();
    while (query.next())
        m_textLimits.insert(query.value(0).toString().toLower(), query.value(1).toLongLong());
    return true;
}

bool DataTable::refuseOverLong(const QSqlRecord &values)
{
    for (int field = 0; field < values.count(); ++field) {
        const auto limit = m_textLimits.constFind(values.fieldName(field).toLower());
        if (limit == m_textLimits.cend() || !values.isGenerated(field) || values.isNull(field))
            continue;
        const QString text = values.value(field).toString();
        // The UTF-16 length is a quick first pass; code points are counted only when it exceeds
        // the limit, so ten emoji, twenty UTF-16 units, still fit a limit of 10.
        if (text.size() <= *limit || QStringView(text).toUcs4().size() <= *limit)
            continue;
        // The message names the column by its header, the label when one was set.
        const QString caption = headerData(fieldIndex(values.fieldName(field)), Qt::Horizontal).toString();
        setLastError(QSqlError(QString(),
                               QStringLiteral("“%1” en fazla %2 karakter olabilir.").arg(caption).arg(*limit),
                               QSqlError::StatementError));
        return true;
    }
    return false;
}

bool DataTable::insertRowIntoTable(const QSqlRecord &values)
{
    // The checks run before the driver, so a refused row sends nothing to the server and lastError
    // holds the refusal; m_wrote is set only after a successful write.
    if (refuseEmptyRequired(values, true) || refuseOverLong(values) || !QSqlTableModel::insertRowIntoTable(values))
        return false;
    m_wrote = true;
    return true;
}

bool DataTable::updateRowInTable(int row, const QSqlRecord &values)
{
    // The same checks as for inserts, with only the written fields required to be non-empty.
    if (refuseEmptyRequired(values, false) || refuseOverLong(values) || !QSqlTableModel::updateRowInTable(row, values))
        return false;
    m_wrote = true;
    return true;
}
