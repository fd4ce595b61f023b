#pragma once

#include "data/tabledefs.h"

#include <QHash>
#include <QPointer>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStringList>

// A standing, editable view of one table: "select * from" the table, in a
// kept order, with a current row that windows and jobs move, and optionally
// a master view whose current row decides which rows this view holds. Rows
// are stored one by one as soon as they are posted; a stored new row shows
// its generated key without the view being read again. A text longer than
// its column holds is refused, never cut.
class DataTable : public QSqlTableModel
{
    Q_OBJECT

public:
    // The header role under which each column gives its field name, whatever
    // caption it shows.
    static constexpr int FieldNameRole = Qt::UserRole;

    DataTable(const TableDef &definition, const QSqlDatabase &connection, QObject *parent = nullptr);

    // Order kept by the view: column names, ascending. Empty: as read.
    void setOrder(const QStringList &columns);

    // Follow master: hold only the rows whose linkColumn equals the id of the
    // master's current row, and give new rows that id. The rows are fetched
    // from the server per master row, never the whole table, and again
    // whenever the master is read again.
    void setMaster(DataTable *master, const QString &linkColumn);

    // Hold only the rows whose column equals value, where the table has the
    // column (one made by an earlier version may not).
    void keepTo(const QString &column, const QVariant &value);

    bool open();
    void close();
    bool isOpen() const { return m_open; }

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    QVariant value(int row, const QString &column) const;
    QVariant currentValue(const QString &column) const { return value(m_currentRow, column); }

    // The first row whose column equals wanted, or -1; found through a hash
    // of the column that lives until the rows change.
    int findRow(const QString &column, const QVariant &wanted) const;

    // A detail view reads its rows again when they belong to masterId, the
    // id its master stands on: rows of that master were written elsewhere.
    void reloadIfShowing(qlonglong masterId);

    // Appends a row with the given column values and stores it at once. On
    // success the new row, with its generated id, is the current row.
    bool appendRow(const QVariantHash &values);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // A refused delete is its caller's to report, once; it is no failed post.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void currentRowChanged(int row);
    // A saved row got its first unsaved change.
    void editStarted();
    // A new row was begun; it is not stored yet.
    void insertStarted();
    // Rows were stored in the database (inserted or updated). The view has
    // settled: a listener may read it again.
    void posted();
    // Storing a row edited in a window failed; the row keeps its edits.
    void postFailed(const QString &text);

public Q_SLOTS:
    bool selectRow(int row) override;
    bool submit() override;

protected:
    // What the grid shows for a value of the column: Turkish dates, some
    // times without seconds.
    QVariant shown(int section, const QVariant &value) const;
    void resetCurrentRow(int row);
    QString orderByClause() const override;
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;

private:
    bool refuseEmptyRequired(const QSqlRecord &values, bool newRow);
    bool readTextLimits();
    bool refuseOverLong(const QSqlRecord &values);
    bool rowIsDirty(int row) const;
    void refuseMissingColumn(const QString &column);
    QHash<QString, int> &lookupOf(int field) const;
    bool followMaster();
    bool selectAll();

    TableDef m_definition;
    QStringList m_order;
    QPointer<DataTable> m_master;
    QString m_linkColumn;
    QString m_keptColumn;
    QVariant m_keptValue;
    bool m_open = false;
    int m_currentRow = -1;
    mutable QHash<int, QHash<QString, int>> m_lookup;
    bool m_appending = false;
    bool m_removing = false;
    bool m_wrote = false;
    // The most characters each text column holds, by lower-case column name.
    QHash<QString, qsizetype> m_textLimits;
};
