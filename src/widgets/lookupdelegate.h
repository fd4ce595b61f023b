#pragma once

#include <QStyledItemDelegate>

class DataTable;

// A column that holds the key of a row of another view: shows that row's
// text and offers the rows of the view in a drop-down, with an empty
// choice first where the column may stay empty.
class LookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LookupDelegate(DataTable &source, QString shownColumn, bool emptyAllowed, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    DataTable &m_source;
    QString m_shownColumn;
    bool m_emptyAllowed;
};
