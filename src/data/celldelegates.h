#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

// A time column edited as hour:minute from 00:00 up.
class TimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// A number column edited through a drop-down of named values; a value
// without a name shows as empty text.
class ChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Choice = QPair<int, QString>;
    explicit ChoiceDelegate(QList<Choice> choices, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QList<Choice> m_choices;
};
