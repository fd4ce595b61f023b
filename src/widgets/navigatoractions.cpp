/*
 * Connects an EditorGrid's own buttons, and one added button, to its row actions. The lambdas hold
 * list and messages by reference and are tied to list, so messages must outlive the list.
 */
#include "widgets/navigatoractions.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "widgets/editorgrid.h"

#include <QPushButton>
#include <QSqlError>
#include <QTableView>

void useNavigatorActions(EditorGrid &list, const QString &focusField, Messages &messages)
{
    QPushButton *edit = list.addButton(QStringLiteral("Düzenle"));
    QObject::connect(list.yeni(), &QPushButton::clicked, &list, [&list, focusField] { list.beginRow({}, focusField); });
    QObject::connect(list.sil(), &QPushButton::clicked, &list, [&list, &messages] {
        // Asks only when there is a current row; a refusal leaves the row in place.
        if (list.table().currentRow() >= 0 && messages.confirm(QString(), QStringLiteral("Delete record?")))
            list.removeCurrentRow();
    });
    QObject::connect(edit, &QPushButton::clicked, &list, [&list] {
        const QModelIndex cell = list.grid()->currentIndex();
        if (cell.isValid())
            list.grid()->edit(cell);
    });
    QObject::connect(list.kaydet(), &QPushButton::clicked, &list, [&list] { list.save(); });
    QObject::connect(list.iptal(), &QPushButton::clicked, &list, [&list] { list.cancel(); });
    QObject::connect(list.yenile(), &QPushButton::clicked, &list, [&list, &messages] {
        // Reads the list again only after storing succeeds, so unsaved edits are never lost to the
        // re-read.
        if (list.save() && !list.table().select())
            messages.error(list.table().lastError().text());
    });
}
