#include "app/movementlist.h"

#include "app/messages.h"
#include "app/movementlistmodel.h"
#include "data/datalar.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>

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
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void MovementList::showMovements(Tdatalar &datalar)
{
    m_datalar = &datalar;
    m_model = new MovementListModel(*datalar.harekettable(), *datalar.cihaztable(), *datalar.kapitable(), this);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int, int last) { followNewRow(last); });
    // Reading the log again resets the header along with the rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &MovementList::layOutColumns);
    layOutColumns();
}

void MovementList::layOutColumns()
{
    if (!m_datalar)
        return;
    QHeaderView *header = horizontalHeader();
    DataTable *movements = m_datalar->harekettable();
    // The widths were laid out for a face whose average character is 5 px
    // wide; a wider stand-in widens them in proportion.
    const qreal scale = std::max(1.0, fontMetrics().averageCharWidth() / 5.0);
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnHidden(column, true);
    // Fixed columns keep their widths, the others fit their contents, and
    // the last one takes whatever width is left.
    for (const MovementListModel::Column &shown : MovementListModel::columns()) {
        const int column = movements->fieldIndex(shown.field);
        if (column < 0)
            continue;
        setColumnHidden(column, false);
        if (shown.width > 0) {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            header->resizeSection(column, qRound(shown.width * scale));
        } else {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

void MovementList::followNewRow(int row)
{
    if (!m_datalar)
        return;
    const int first = m_datalar->harekettable()->fieldIndex(MovementListModel::columns().constFirst().field);
    setCurrentIndex(m_model->index(row, first));
    scrollTo(currentIndex());
}

void MovementList::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *clear = menu.addAction(tr("Tabloyu Temizle"));
    clear->setEnabled(m_datalar && m_datalar->isConnected());
    connect(clear, &QAction::triggered, this, &MovementList::clearLog);
    menu.exec(event->globalPos());
}

void MovementList::clearLog()
{
    if (!m_datalar
        || !m_messages.question(tr("UYARI"),
                                tr("Bu çalışmadaki hareket listesini temizlemek istediğinizden emin misiniz?")))
        return;
    // The log only ever holds this run's reads, so emptying the table loses
    // nothing that a report would need.
    ScriptRunner &isci = m_datalar->isci();
    if (!isci.execute(QStringLiteral("truncate hareketler"))) {
        m_messages.error(isci.lastError().text());
        return;
    }
    DataTable *movements = m_datalar->harekettable();
    if (!movements->open())
        m_messages.error(movements->lastError().text());
}
