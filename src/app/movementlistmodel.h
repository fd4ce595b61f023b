#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QPointer>

class DataTable;

// The live movement list as the main window shows it: the rows of
// hareketler as they are appended, with terminal and door numbers shown by
// name, pass codes by their texts and the time as hh:mm.
class MovementListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption;
        int width; // 0: as wide as its contents
    };

    // The columns shown, in order; the others stay hidden.
    static const QList<Column> &columns();

    // hareket: the movement log; cihazlar and kapilar name its numbers.
    MovementListModel(DataTable &hareket, DataTable &cihazlar, DataTable &kapilar, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The movement log's name for column; empty once the log is gone.
    QString field(int column) const;
    void refreshColumn(const QString &field);

    QPointer<DataTable> m_cihazlar;
    QPointer<DataTable> m_kapilar;
};
