#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

// A cell of any other kind, edited by Qt's usual editor for its value, that
// writes back only what the user changed: the usual editors show an empty
// number as 0 and would store that 0 when the cell is merely passed through.
class TypedOnlyDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// A time column edited as hour:minute from 00:00 up, hours past 23 too (a
// duration). An empty value shows empty, and only what the user typed is
// written back: opening and leaving a cell never stores a time nobody
// typed, and emptying it stores no value.
class TimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// The stored text of a typed hour:minute ("7:5" and "0705" read 07:05,
// "14" reads 14:00, "25:30" stays 25:30): "HH:MM:00", or empty when the text
// is no such time.
QString typedTime(const QString &text);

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
