#pragma once

#include "data/gridcolumns.h"

#include <QVariantHash>
#include <QWidget>

class DataTable;
class Messages;
class QHBoxLayout;
class QPushButton;
class QTableView;

// One list of an editor window: a grid over a standing view with the buttons
// "Yeni", "Kaydet", "Sil", "İptal" and "Yenile" under it. The grid and the
// view share one current row. "Kaydet" is enabled when a row is begun or a
// saved row gets its first change and disabled once the view has stored
// the row; a row the view cannot store is reported and keeps its edits.
// What the buttons do is the window's: it connects their clicks.
class EditorGrid : public QWidget
{
    Q_OBJECT

public:
    EditorGrid(DataTable &table, const QList<GridColumn> &columns, Messages &messages, QWidget *parent = nullptr);

    DataTable &table() const { return m_table; }
    QTableView *grid() const { return m_grid; }
    QPushButton *yeni() const { return m_yeni; }
    QPushButton *kaydet() const { return m_kaydet; }
    QPushButton *sil() const { return m_sil; }
    QPushButton *iptal() const { return m_iptal; }
    QPushButton *yenile() const { return m_yenile; }

    // A further button after the five, e.g. "Toplu Sil".
    QPushButton *addButton(const QString &caption);

    // Begins a new row at the end of the view with the given values and
    // opens the cell of focusField for typing.
    void beginRow(const QVariantHash &values, const QString &focusField);
    // Stores the current row's changes; false when the view refused them.
    bool save();
    // Drops the current row's unsaved changes (a begun row goes).
    void cancel();
    // Makes row current in the view and in the grid.
    void setCurrentRow(int row);

private:
    QPushButton *button(const QString &caption);
    void showTableRow(int row);

    DataTable &m_table;
    Messages &m_messages;
    QTableView *m_grid;
    QHBoxLayout *m_buttons;
    QPushButton *m_yeni;
    QPushButton *m_kaydet;
    QPushButton *m_sil;
    QPushButton *m_iptal;
    QPushButton *m_yenile;
};
