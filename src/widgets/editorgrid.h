#pragma once

#include "widgets/gridcolumns.h"

#include <QVariantHash>
#include <QWidget>

#include <functional>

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
// Moving to another row or leaving the list for another part of the window
// posts the row being edited. In a cell, Enter keeps what was typed and
// moves to the next cell, Esc puts the cell back; Esc outside a cell drops
// the row's changes as "İptal" does.
// What the buttons do is the window's: it connects their clicks.
// A list may leave "Kaydet" alone when a row is begun, and may take rows
// typed at its end.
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

    // Whether beginning a row enables "Kaydet" (it does unless told).
    void setInsertEnablesSave(bool enables) { m_insertEnablesSave = enables; }
    // Moving down from the last row (or into an empty list) begins a new row
    // there with the cell of focusField open, whenever mayBegin agrees.
    void acceptRowsTypedAtEnd(const QString &focusField, std::function<bool()> mayBegin);

    // Begins a new row at the end of the view with the given values and
    // opens the cell of focusField for typing; the row is stored by save()
    // or when the grid moves off it. A row with unsaved changes is saved
    // first; false when it was refused and no row was begun.
    bool beginRow(const QVariantHash &values, const QString &focusField);
    // Whether the current row was begun by beginRow() and not stored or
    // dropped since: once stored, the list read again holds it at its end.
    bool rowBegunNew() const { return m_rowBegunNew; }
    // Stores the current row's changes; false when the view refused them.
    bool save();
    // Stores whatever is typed and not stored yet, as closing the window
    // must; false, with the refusal shown and the grid on the row, when the
    // view refused it.
    bool storePending();
    // Drops the current row's unsaved changes (a begun row goes).
    void cancel();
    // Deletes the current row from the database (a row not stored yet just
    // goes) and reads the view again; the row that took its place, or else
    // the new last row, is current. False, with the error shown, when the
    // database refused.
    bool removeCurrentRow();
    // Makes row current in the view and in the grid.
    void setCurrentRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *button(const QString &caption);
    void dropChanges();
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
    bool m_insertEnablesSave = true;
    bool m_rowBegunNew = false;
    QString m_typedRowField;
    std::function<bool()> m_mayBeginTypedRow;
};
