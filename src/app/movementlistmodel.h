#pragma once

#include <QIdentityProxyModel>
#include <QPointer>

class DataTable;

// The live movement list as the main window shows it: the rows of
// hareketler as they are appended, with terminal and door numbers shown by
// name, pass codes by their texts and the time as hh:mm.
class MovementListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // hareket: the movement log; cihazlar and kapilar name its numbers.
    MovementListModel(DataTable &hareket, DataTable &cihazlar, DataTable &kapilar, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Captions go to the log's own sections, which are this model's one to
    // one, also while the log holds no rows to map a section through.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The movement log's name for column; empty once the log is gone.
    QString field(int column) const;
    void refreshColumn(const QString &field);

    QPointer<DataTable> m_cihazlar;
    QPointer<DataTable> m_kapilar;
};
