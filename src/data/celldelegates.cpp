/*
 * Item delegates for table cells: TimeDelegate edits TIME values as hours and minutes, and
 * ChoiceDelegate shows an integer cell as the text of its choice and edits it with a combo box
 * whose items carry the integers as data.
 */
#include "data/celldelegates.h"

#include <QComboBox>
#include <QTimeEdit>

QWidget *TimeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QTimeEdit(parent);
    editor->setDisplayFormat(QStringLiteral("HH:mm"));
    editor->setMinimumTime(QTime(0, 0));
    return editor;
}

void TimeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The driver hands TIME values over as text.
    const QTime time = QTime::fromString(index.data(Qt::EditRole).toString().left(5), QStringLiteral("HH:mm"));
    static_cast<QTimeEdit *>(editor)->setTime(time.isValid() ? time : QTime(0, 0));
}

void TimeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Written back as hh:mm:00 text, so the seconds of the stored value become zero.
    model->setData(index, static_cast<QTimeEdit *>(editor)->time().toString(QStringLiteral("HH:mm:00")));
}

ChoiceDelegate::ChoiceDelegate(QList<Choice> choices, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_choices(std::move(choices))
{
}

QString ChoiceDelegate::displayText(const QVariant &value, const QLocale &) const
{
    for (const Choice &choice : m_choices) {
        // A null value matches no choice, not even one keyed 0, which toInt() of null would give;
        // a value with no choice shows empty.
        if (!value.isNull() && value.toInt() == choice.first)
            return choice.second;
    }
    return {};
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    for (const Choice &choice : m_choices)
        box->addItem(choice.second, choice.first);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // findData gives -1 for a value with no choice, which leaves the box with nothing selected;
    // setModelData then writes nothing unless an item is picked.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}
