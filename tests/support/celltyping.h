#pragma once

#include "data/datatable.h"
#include "widgets/editorgrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

// The editor of a cell of a list's current row, opened as a double-click
// does; null when the cell takes none.
inline QWidget *openCell(EditorGrid &list, const QString &field)
{
    QTableView *grid = list.grid();
    const DataTable &table = list.table();
    const QModelIndex cell = table.index(table.currentRow(), table.fieldIndex(field));
    grid->setCurrentIndex(cell);
    // The editor just left goes as the event loop would take it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!grid->indexWidget(cell))
        grid->edit(cell);
    return grid->indexWidget(cell);
}

// Types text into a cell of a list's current row as the user does: through
// the cell's editor, which hands it to the list when it closes.
inline void type(EditorGrid &list, const QString &field, const QString &text)
{
    QWidget *editor = openCell(list, field);
    QVERIFY2(editor, qPrintable(field));
    if (auto *choice = qobject_cast<QComboBox *>(editor))
        choice->setCurrentIndex(choice->findText(text));
    else if (auto *time = qobject_cast<QTimeEdit *>(editor))
        time->setTime(QTime::fromString(text, QStringLiteral("HH:mm")));
    else if (auto *number = qobject_cast<QSpinBox *>(editor)) {
        auto *digits = number->findChild<QLineEdit *>();
        digits->selectAll();
        digits->insert(text);
    } else if (auto *date = qobject_cast<QDateEdit *>(editor))
        date->setDate(QDate::fromString(text, Qt::ISODate));
    else {
        // As typed: through the validator, and marked as the user's.
        auto *line = qobject_cast<QLineEdit *>(editor);
        line->selectAll();
        line->insert(text);
    }
}
