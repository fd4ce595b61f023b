#pragma once

#include "data/datatable.h"
#include "data/storedread.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include <array>
#include <deque>

// The movement log as the running system keeps it: the rows its writer has
// stored join the view without it being read again, and only the newest of
// them are held, about a hundred bytes each, so that months of card reads
// cost no more memory than a day's. The table keeps every row.
class MovementLogView : public DataTable
{
    Q_OBJECT

public:
    static constexpr int shownLimit = 10000;
    // True for a row the doors decided from held data while the database
    // did not answer ("cevrimdisi").
    static constexpr int OfflineRole = Qt::UserRole + 1;

    MovementLogView(const TableDef &definition, const QSqlDatabase &connection, QObject *parent = nullptr,
                    int limit = shownLimit);

    // The movement row of a read its caller has stored or journaled already
    // joins the log and becomes the current row; beyond the limit the oldest
    // one goes.
    void appendStored(const StoredRead &read);
    int limit() const { return m_limit; }
    // Rows of this run were let go to stay within the limit.
    bool isTrimmed() const { return m_trimmed; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Rows are stored by their writer, which commits them with rows of other
    // tables, never from here.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    enum Slot { Id, Kartno, Isim, Tarih, Saat, Cihaz, Kapi, Gecisdurum, Durummesaj, SlotCount };

    struct Row
    {
        qint64 id = 0;
        QString kartno;
        QString isim;
        QDate tarih;
        QTime saat;
        // cihaz, kapi (negative: none), gecisdurum, durummesaj
        std::array<qint16, 4> codes{};
        // Decided from held data: without an id until the journal is stored.
        bool offline = false;
    };

    Row rowOf(const StoredRead &read);
    static QVariant valueOf(const Row &row, int slot);
    int readRows() const { return QSqlTableModel::rowCount(); }
    void forgetRows();

    int m_limit;
    bool m_trimmed = false;
    std::deque<Row> m_rows;
    // Each name once, however many rows show it.
    QSet<QString> m_names;
};
