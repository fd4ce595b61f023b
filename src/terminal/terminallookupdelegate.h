#pragma once

#include <QStyledItemDelegate>

class DataTable;

// A door's terminal column: shows the terminal's name (cihazadi) for the
// stored terminal id and offers the terminals in a drop-down.
class TerminalLookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TerminalLookupDelegate(DataTable &terminals, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    DataTable &m_terminals;
};
