/*
 * Wraps the movement log in an identity proxy that rewrites some columns for display and may add
 * one extra row after the log's rows. That row, the note, appears only after a removal once the
 * log reports it is trimmed, and a reset hides it again. It has no source row, so index, sibling,
 * mapToSource, data and flags each check for it before the base class mapping. Changes in the
 * terminal or door table emit dataChanged for the matching log column, so the names looked up in
 * data repaint.
 */
#include "app/movementlistmodel.h"

#include "data/movementlogview.h"
#include "terminal/passcodes.h"

#include <QLocale>
#include <QSqlRecord>
#include <QTime>

namespace {
const QString cihaz = QStringLiteral("cihaz");
const QString kapi = QStringLiteral("kapi");
// The note stands where names stand, the widest text of a row.
const QString noteField = QStringLiteral("isim");
} // namespace

MovementListModel::MovementListModel(MovementLogView &hareket, DataTable &cihazlar, DataTable &kapilar, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_hareket(&hareket)
    , m_cihazlar(&cihazlar)
    , m_kapilar(&kapilar)
{
    setSourceModel(&hareket);
    // Connected after the proxy's own handling, so that the note follows the
    // rows it speaks of.
    connect(&hareket, &QAbstractItemModel::rowsRemoved, this, &MovementListModel::showNoteOnceTrimmed);
    // A reset rebuilds the rows, so the note stays hidden until the next removal from a trimmed
    // log adds it back.
    connect(&hareket, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_noteShown = false; });
    // Names change with every edit of the terminal and door windows.
    for (auto [names, field] : {std::pair{&cihazlar, cihaz}, std::pair{&kapilar, kapi}}) {
        // The init-capture copies the field name, so each lambda keeps its own after the loop
        // ends.
        const auto refresh = [this, field = field] { refreshColumn(field); };
        connect(names, &QAbstractItemModel::dataChanged, this, refresh);
        connect(names, &QAbstractItemModel::modelReset, this, refresh);
        connect(names, &QAbstractItemModel::rowsInserted, this, refresh);
        connect(names, &QAbstractItemModel::rowsRemoved, this, refresh);
    }
}

int MovementListModel::logRows() const
{
    return m_hareket ? m_hareket->rowCount() : 0;
}

int MovementListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so no index has children; with 50 log rows and the note shown, the view
    // sees 51.
    return parent.isValid() ? 0 : logRows() + (m_noteShown ? 1 : 0);
}

bool MovementListModel::isNote(const QModelIndex &index) const
{
    // Comparing index.model() with this keeps a source index from being taken for the note when
    // its row number matches.
    return m_noteShown && index.isValid() && index.model() == this && index.row() == logRows();
}

void MovementListModel::showNoteOnceTrimmed()
{
    if (m_noteShown || !m_hareket || !m_hareket->isTrimmed())
        return;
    // The note goes after the last log row, at row 100 when the log holds 100. Views see a row
    // insertion, so MovementList also makes the note current.
    const int at = logRows();
    beginInsertRows(QModelIndex(), at, at);
    m_noteShown = true;
    endInsertRows();
}

QModelIndex MovementListModel::index(int row, int column, const QModelIndex &parent) const
{
    // The note row has no source row to map through, so its index is made here; all other rows use
    // the identity mapping.
    if (m_noteShown && !parent.isValid() && row == logRows() && column >= 0 && column < columnCount())
        return createIndex(row, column);
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex MovementListModel::sibling(int row, int column, const QModelIndex &index) const
{
    // Goes through this model's index, so a sibling on the note row is again a note index and not
    // a lookup in the source.
    return index.isValid() ? this->index(row, column, index.parent()) : QModelIndex();
}

QModelIndex MovementListModel::mapToSource(const QModelIndex &proxyIndex) const
{
    // The note maps to an invalid source index, so nothing reads or writes the log through it.
    return isNote(proxyIndex) ? QModelIndex() : QIdentityProxyModel::mapToSource(proxyIndex);
}

QString MovementListModel::field(int column) const
{
    return m_hareket ? m_hareket->record().fieldName(column) : QString();
}

void MovementListModel::refreshColumn(const QString &field)
{
    const int column = m_hareket ? m_hareket->fieldIndex(field) : -1;
    // Nothing is emitted for an empty log or a field the log lacks; otherwise rows 0 to logRows()
    // - 1 of that column repaint.
    if (logRows() > 0 && column >= 0)
        Q_EMIT dataChanged(index(0, column), index(logRows() - 1, column), {Qt::DisplayRole});
}

QVariant MovementListModel::note(const QModelIndex &index, int role) const
{
    // Only the isim cell of the note row has text, for display and tooltip; every other cell and
    // role is empty.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || field(index.column()) != noteField)
        return {};
    // The limit is formatted with Turkish grouping, so 10000 shows as 10.000.
    return QStringLiteral("… yalnız son %1 hareket gösteriliyor; tümü tabloda.")
        .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(m_hareket->limit()));
}

QVariant MovementListModel::data(const QModelIndex &index, int role) const
{
    if (isNote(index))
        return note(index, role);
    const QVariant value = QIdentityProxyModel::data(index, role);
    // Only non-null display values are rewritten; every other role passes the stored value through
    // unchanged.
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
    if (field == QLatin1String("durummesaj")) {
        // The flag is read through the base class for the same row; when it is true, the status
        // text gets a suffix.
        if (QIdentityProxyModel::data(index, MovementLogView::OfflineRole).toBool())
            return QString(durumMesajText(value.toInt()) + QStringLiteral(" (veritabanı beklenirken)"));
        return durumMesajText(value.toInt());
    }
    return value;
}

bool MovementListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    return sourceModel() && sourceModel()->setHeaderData(section, orientation, value, role);
}

Qt::ItemFlags MovementListModel::flags(const QModelIndex &index) const
{
    if (isNote(index))
        return Qt::ItemIsEnabled;
    // Log rows keep their other flags but are never editable. The note row is only enabled, so it
    // cannot be selected.
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
