#pragma once

#include <QIdentityProxyModel>
#include <QPointer>

class DataTable;
class MovementLogView;

// The live movement list as the main window shows it: the rows of
// hareketler as they are appended, with terminal and door numbers shown by
// name, pass codes by their texts and the time as hh:mm. Once the log has
// let its oldest rows go, a last row says that only the newest are shown.
class MovementListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // hareket: the movement log; cihazlar and kapilar name its numbers.
    MovementListModel(MovementLogView &hareket, DataTable &cihazlar, DataTable &kapilar, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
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
    int logRows() const;
    bool isNote(const QModelIndex &index) const;
    void showNoteOnceTrimmed();
    QVariant note(const QModelIndex &index, int role) const;

    QPointer<MovementLogView> m_hareket;
    QPointer<DataTable> m_cihazlar;
    QPointer<DataTable> m_kapilar;
    bool m_noteShown = false;
};
