#pragma once

#include "deductions/gunlukdurum.h"

#include <QAbstractTableModel>

// The open visits as a grid shows them: one row a visit, the columns named
// by field under DataTable::FieldNameRole, rows over their limit in the
// grids' warning colour and bold.
class IcerideListesi : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The fields of the columns, in the order of icerideBasliklari().
    static const QStringList &fields();

    using QAbstractTableModel::QAbstractTableModel;

    void setIceride(const QList<IceridekiZiyaret> &iceride);
    const QList<IceridekiZiyaret> &iceride() const { return m_iceride; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    QList<IceridekiZiyaret> m_iceride;
    QStringList m_captions = icerideBasliklari();
};
