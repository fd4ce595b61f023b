/*
 * Shows the movement log in a read-only table with single-row selection, through a
 * MovementListModel, and keeps the newest inserted row current and in view. Nothing appears until
 * showMovements has run. That call builds the model over the data module's tables, sends row
 * insertions to followNewRow and lays out the columns. The context menu offers emptying the log,
 * enabled only while the data module is connected. After the user agrees, the log is emptied and
 * the table reopened, and each failure is shown as an error.
 */
#include "app/movementlist.h"

#include "app/movementlistmodel.h"
#include "base/messages.h"
#include "data/datalar.h"
#include "widgets/gridcolumns.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>

namespace {

// Fixed columns keep their widths, the others fit their contents, and the
// last one takes whatever width is left.
const QList<GridColumn> &columns()
{
    // Static, so the list is built on the first call and every later call returns the same one.
    static const QList<GridColumn> list{
        {QStringLiteral("id"), QStringLiteral("S.No"), 39},
        {QStringLiteral("kartno"), QStringLiteral("Kart No"), 75},
        {QStringLiteral("isim"), QStringLiteral("Personel Adı Soyadı"), 187},
        {QStringLiteral("tarih"), QStringLiteral("Tarih")},
        {QStringLiteral("saat"), QStringLiteral("Saat"), 41},
        {QStringLiteral("cihaz"), QStringLiteral("Cihaz")},
        {QStringLiteral("kapi"), QStringLiteral("Tuvalet")},
        {QStringLiteral("gecisdurum"), QStringLiteral("Geçiş Durumu"), 125},
        {QStringLiteral("durummesaj"), QStringLiteral("Açıklama"), 102},
    };
    return list;
}

} // namespace

MovementList::MovementList(Messages &messages, QWidget *parent)
    : QTableView(parent)
    , m_messages(messages)
{
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(true);
    horizontalHeader()->setStretchLastSection(true);
    // The column widths were chosen for this face and size.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    verticalHeader()->hide();
    // Row height is the font height plus six pixels, so the font must be set first or rows would
    // be sized for the default font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void MovementList::showMovements(Tdatalar &datalar)
{
    m_datalar = &datalar;
    m_model = new MovementListModel(*datalar.harekettable(), *datalar.cihaztable(), *datalar.kapitable(), this);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int, int last) { followNewRow(last); });
    bindColumns(this, columns());
}

void MovementList::followNewRow(int row)
{
    // Takes the visually first column, which differs from logical column 0 once the user moves
    // sections.
    setCurrentIndex(m_model->index(row, horizontalHeader()->logicalIndex(0)));
    scrollTo(currentIndex());
}

void MovementList::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *clear = menu.addAction(QStringLiteral("Tabloyu Temizle"));
    // m_datalar is a QPointer, so the entry stays disabled before showMovements, after the data
    // module is deleted and while it is disconnected.
    clear->setEnabled(m_datalar && m_datalar->isConnected());
    connect(clear, &QAction::triggered, this, &MovementList::clearLog);
    menu.exec(event->globalPos());
}

void MovementList::clearLog()
{
    if (!m_datalar
        || !m_messages.question(
            QStringLiteral("UYARI"),
            QStringLiteral("Bu çalışmadaki hareket listesini temizlemek istediğinizden emin misiniz?")))
        return;
    // The log only ever holds this run's reads, so emptying the table loses
    // nothing that a report would need.
    if (const QString failure = m_datalar->emptyMovementLog(); !failure.isEmpty()) {
        m_messages.error(failure);
        return;
    }
    DataTable *movements = m_datalar->harekettable();
    // Reopening the table makes the list show the emptied log; a failure here is reported on its
    // own.
    if (!movements->open())
        m_messages.error(movements->lastError().text());
}
