/*
 * Lays out ten buttons over a DataTable and the item view that lists it, and routes each click
 * except Delete's through act. act runs the window's before-action step, then moves the view's
 * current index or changes the table, and then updates Post and Cancel. Moves count in the view's
 * rows, in the view's order; Insert, Cancel and Refresh work on the table's current row.
 */
#include "widgets/recordnavigator.h"

#include "base/messages.h"
#include "data/datatable.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QPushButton>
#include <QSqlError>

RecordNavigator::RecordNavigator(DataTable &table, QAbstractItemView &list, Messages &messages, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
    , m_list(list)
    , m_messages(messages)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Kept in the order of Button, since captions and m_buttons are both indexed by its values.
    const QStringList captions{
        QStringLiteral("İlk"),   QStringLiteral("Önceki"), QStringLiteral("Sonraki"), QStringLiteral("Son"),
        QStringLiteral("Yeni"),  QStringLiteral("Sil"),    QStringLiteral("Düzenle"), QStringLiteral("Kaydet"),
        QStringLiteral("İptal"), QStringLiteral("Yenile"),
    };
    for (int which = First; which <= Refresh; ++which) {
        auto *button = new QPushButton(captions.at(which), this);
        button->setAutoDefault(false);
        // The moves on one line, the changes on the next.
        const bool move = which <= Last;
        // For example, Next (2) goes to row 0, column 2, and Post (7) goes to row 1, column 7 - 4
        // = 3.
        layout->addWidget(button, move ? 0 : 1, move ? which : which - Insert);
        m_buttons << button;
        if (which != Delete)
            connect(button, &QPushButton::clicked, this, [this, which] { act(Button(which)); });
    }

    connect(&m_table, &DataTable::insertStarted, this, &RecordNavigator::showPending);
    connect(&m_table, &DataTable::editStarted, this, &RecordNavigator::showPending);
    connect(&m_table, &DataTable::posted, this, &RecordNavigator::showPending);
    connect(&m_table, &QAbstractItemModel::dataChanged, this, &RecordNavigator::showPending);
    connect(&m_table, &QAbstractItemModel::rowsRemoved, this, &RecordNavigator::showPending);
    connect(&m_table, &QAbstractItemModel::modelReset, this, &RecordNavigator::showPending);
    showPending();
}

void RecordNavigator::act(Button which)
{
    if (m_beforeAction && !m_beforeAction(which))
        return;
    // This is -1 when there is no current item: Prior then asks for -2, which moveTo ignores, and
    // Next asks for row 0.
    const int listRow = m_list.currentIndex().row();
    switch (which) {
    case First:
        moveTo(0);
        break;
    case Prior:
        moveTo(listRow - 1);
        break;
    case Next:
        moveTo(listRow + 1);
        break;
    case Last:
        moveTo(m_list.model()->rowCount() - 1);
        break;
    case Insert:
        // Unsaved changes are stored first; if storing fails, no row is begun.
        if (postPending() && m_table.insertRow(m_table.rowCount()))
            m_table.setCurrentRow(m_table.rowCount() - 1);
        break;
    case Edit:
        Q_EMIT editRequested();
        break;
    case Post:
        m_table.submit();
        break;
    case Cancel:
        m_table.revert();
        keepCurrentRowInRange();
        break;
    case Refresh:
        if (!postPending())
            break;
        if (!m_table.select())
            m_messages.error(m_table.lastError().text());
        keepCurrentRowInRange();
        break;
    // Delete's click is never connected to act, so this case never runs.
    case Delete: // the window's
        break;
    }
    showPending();
}

void RecordNavigator::moveTo(int listRow)
{
    const QAbstractItemModel *shown = m_list.model();
    // Keeps the current column, or uses column 0 when there is none.
    if (listRow >= 0 && listRow < shown->rowCount())
        m_list.setCurrentIndex(shown->index(listRow, std::max(0, m_list.currentIndex().column())));
}

bool RecordNavigator::postPending()
{
    return !m_table.isDirty() || m_table.submit();
}

// For example, current row 5 of a table that now holds 5 rows becomes 4; an empty table gives -1.
void RecordNavigator::keepCurrentRowInRange()
{
    // A dropped new row or a row deleted elsewhere leaves the view shorter.
    if (m_table.currentRow() >= m_table.rowCount())
        m_table.setCurrentRow(m_table.rowCount() - 1);
}

void RecordNavigator::showPending()
{
    const bool pending = m_table.isDirty();
    m_buttons.at(Post)->setEnabled(pending);
    m_buttons.at(Cancel)->setEnabled(pending);
}
