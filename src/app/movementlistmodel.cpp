#include "app/movementlistmodel.h"

#include "data/datatable.h"
#include "pass/passcodes.h"

#include <QSqlRecord>
#include <QTime>

namespace {
const QString cihaz = QStringLiteral("cihaz");
const QString kapi = QStringLiteral("kapi");
} // namespace

MovementListModel::MovementListModel(DataTable &hareket, DataTable &cihazlar, DataTable &kapilar, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_cihazlar(&cihazlar)
    , m_kapilar(&kapilar)
{
    setSourceModel(&hareket);
    // Names change with every edit of the terminal and door windows.
    for (auto [names, field] : {std::pair{&cihazlar, cihaz}, std::pair{&kapilar, kapi}}) {
        const auto refresh = [this, field = field] { refreshColumn(field); };
        connect(names, &QAbstractItemModel::dataChanged, this, refresh);
        connect(names, &QAbstractItemModel::modelReset, this, refresh);
        connect(names, &QAbstractItemModel::rowsInserted, this, refresh);
        connect(names, &QAbstractItemModel::rowsRemoved, this, refresh);
    }
}

QString MovementListModel::field(int column) const
{
    const auto *hareket = qobject_cast<const DataTable *>(sourceModel());
    return hareket ? hareket->record().fieldName(column) : QString();
}

void MovementListModel::refreshColumn(const QString &field)
{
    const auto *hareket = qobject_cast<const DataTable *>(sourceModel());
    const int column = hareket ? hareket->fieldIndex(field) : -1;
    if (rowCount() > 0 && column >= 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QVariant MovementListModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || value.isNull())
        return value;
    const QString field = this->field(index.column());
    if (field == QLatin1String("saat"))
        return value.toTime().toString(QStringLiteral("hh:mm"));
    if (field == cihaz && m_cihazlar)
        return m_cihazlar->value(m_cihazlar->findRow(QStringLiteral("cihazno"), value), QStringLiteral("cihazadi"));
    if (field == kapi && m_kapilar)
        return m_kapilar->value(m_kapilar->findRow(QStringLiteral("id"), value), QStringLiteral("kapiadi"));
    if (field == QLatin1String("gecisdurum"))
        return gecisDurumText(value.toInt());
    if (field == QLatin1String("durummesaj"))
        return durumMesajText(value.toInt());
    return value;
}

bool MovementListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    return sourceModel() && sourceModel()->setHeaderData(section, orientation, value, role);
}

Qt::ItemFlags MovementListModel::flags(const QModelIndex &index) const
{
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
