#include "widgets/multichoicebox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

MultiChoiceBox::MultiChoiceBox(const QString &emptyText, QWidget *parent)
    : QComboBox(parent)
    , m_emptyText(emptyText)
    , m_text(emptyText)
{
    // Draws each item's tick box (a menu-like list would mark the current
    // item instead) and ticks it with the space key.
    setItemDelegate(new QStyledItemDelegate(this));
    // Seen before the list's own handling, which would close it.
    view()->viewport()->installEventFilter(this);
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
        const QString now = text();
        if (now == m_text)
            return;
        m_text = now;
        update();
        Q_EMIT textChanged(now);
    });
}

void MultiChoiceBox::addChoice(const QString &caption, const QString &shortText)
{
    auto *item = new QStandardItem(caption);
    item->setData(shortText, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    static_cast<QStandardItemModel *>(model())->appendRow(item);
    setCurrentIndex(-1);
}

QString MultiChoiceBox::text() const
{
    QStringList ticked;
    for (int row = 0; row < count(); ++row) {
        if (itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked << itemData(row).toString();
    }
    return ticked.isEmpty() ? m_emptyText : ticked.join(u',');
}

bool MultiChoiceBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view()->viewport())
        return QComboBox::eventFilter(watched, event);
    const auto itemAt = [this, event] {
        return view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    };
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = itemAt();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Only a click inside the list: the release of the press that opened
        // it may land on an item too.
        const QModelIndex released = itemAt();
        if (released.isValid() && released == m_pressed) {
            const bool ticked = released.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(released, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        m_pressed = QModelIndex();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void MultiChoiceBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = m_text;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
