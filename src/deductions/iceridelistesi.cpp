/*
 * Presents a list of open visits to a grid as a flat table model. setIceride swaps the whole list,
 * data answers each cell from one IceridekiZiyaret, and the header gives both a field name for
 * DataTable and an editable caption for display. fields() fixes the column order and the captions
 * list follows it, so a column's index means the same field in every role.
 */
#include "deductions/iceridelistesi.h"

#include "data/datatable.h"
#include "widgets/gridstyle.h"

#include <QFont>

const QStringList &IcerideListesi::fields()
{
    // Built once on the first call. The reference stays valid for the program's life, so size and
    // indexOf can be asked for every cell.
    static const QStringList names{QStringLiteral("kartno"), QStringLiteral("adisoyadi"), QStringLiteral("tuvalet"),
                                   QStringLiteral("giris"),  QStringLiteral("sure"),      QStringLiteral("durum")};
    return names;
}

void IcerideListesi::setIceride(const QList<IceridekiZiyaret> &iceride)
{
    // A reset rather than row inserts, because the new list may share nothing with the old one;
    // views reread every row.
    beginResetModel();
    m_iceride = iceride;
    endResetModel();
}

int IcerideListesi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_iceride.size());
}

int IcerideListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fields().size());
}

QVariant IcerideListesi::data(const QModelIndex &index, int role) const
{
    // Asks for rows past the end of the list get no data.
    if (!index.isValid() || index.row() >= m_iceride.size())
        return {};
    const IceridekiZiyaret &ziyaret = m_iceride.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return icerideHucresi(ziyaret, index.column());
    case Qt::ForegroundRole:
        return ziyaret.asimda ? QVariant(gridWarningColour()) : QVariant();
    case Qt::FontRole: {
        if (!ziyaret.asimda)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        // The duration column is found by its field name, so it stays right-aligned if fields() is
        // reordered.
        return index.column() == fields().indexOf(QStringLiteral("sure")) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                          : QVariant();
    default:
        return {};
    }
}

QVariant IcerideListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= fields().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Grids find a column's field through this role, whatever caption the user has given it.
    if (role == DataTable::FieldNameRole)
        return fields().at(section);
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    return {};
}

bool IcerideListesi::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= fields().size()
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Only the caption changes; the section's field name in fields() stays as it was.
    m_captions[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
