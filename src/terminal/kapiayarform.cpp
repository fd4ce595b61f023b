/*
 * Builds a dialog with two editable grids, for doors and for terminals, each over a DataTable from
 * Tdatalar and each with its own strip of row buttons. The door columns for entry and exit
 * terminals edit through a LookupDelegate over the terminal table, and the door view repaints
 * whenever terminal data changes. The auto-address button asks for confirmation, queues
 * startAddressing on the CardRoad and runs the shared Thesapform modally with its bar hidden; the
 * road's reportPhaseEnded signal closes that window. Closing first submits any pending edits and
 * stays open if a submit fails.
 */
#include "terminal/kapiayarform.h"

#include "base/messages.h"
#include "data/datalar.h"
#include "terminal/cardroad.h"
#include "terminal/hesapform.h"
#include "widgets/gridcolumns.h"
#include "widgets/lookupdelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Tkapiayarform::Tkapiayarform(CardRoad &road, Tdatalar &datalar, Messages &messages, Thesapform &hesapform,
                             QWidget *parent)
    : QDialog(parent)
    , m_road(road)
    , m_messages(messages)
    , m_hesapform(hesapform)
    , m_kapilist(new QTableView(this))
    , m_cihazlist(new QTableView(this))
    , m_otoadresbuton(new QPushButton(QStringLiteral("Otomatik Adresle"), this))
{
    setWindowTitle(QStringLiteral("Kapı / Cihaz Ayarları"));
    // This handler ends the exec started in otoadresbutonClick, and it turns the bar back on,
    // since that method hid it.
    connect(&m_road, &CardRoad::reportPhaseEnded, this, [this] {
        m_hesapform.setBarVisible(true);
        m_hesapform.done(QDialog::Accepted);
    });

    DataTable *doors = m_doors = datalar.kapitable();
    DataTable *terminals = m_terminals = datalar.cihaztable();
    // One delegate instance serves both the entry and exit terminal columns of the door grid.
    auto *lookup = new LookupDelegate(*terminals, QStringLiteral("cihazadi"), false, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kapılar"), this));
    layout->addWidget(buildGrid(m_kapilist, doors, true));
    layout->addWidget(new QLabel(QStringLiteral("Cihazlar"), this));
    layout->addWidget(buildGrid(m_cihazlist, terminals, false));
    bindColumns(m_kapilist,
                {{QStringLiteral("kapiadi"), QStringLiteral("Kapı Adı")},
                 {QStringLiteral("giris_cihaz_id"), QStringLiteral("Giriş Cihazı")},
                 {QStringLiteral("cikis_cihaz_id"), QStringLiteral("Çıkış Cihazı")}});
    doors->setHeaderData(doors->fieldIndex(QStringLiteral("id")), Qt::Horizontal, QStringLiteral("Kapı No"));
    m_kapilist->setItemDelegateForColumn(doors->fieldIndex(QStringLiteral("giris_cihaz_id")), lookup);
    m_kapilist->setItemDelegateForColumn(doors->fieldIndex(QStringLiteral("cikis_cihaz_id")), lookup);
    bindColumns(m_cihazlist,
                {{QStringLiteral("cihazno"), QStringLiteral("Cihaz No")},
                 {QStringLiteral("cihazadi"), QStringLiteral("Cihaz Adı")},
                 {QStringLiteral("cihazadres"), QStringLiteral("Adres")}});
    // Door rows show terminal names: they change with every terminal edit.
    connect(terminals, &QAbstractItemModel::dataChanged, m_kapilist->viewport(), qOverload<>(&QWidget::update));
    connect(terminals, &QAbstractItemModel::modelReset, m_kapilist->viewport(), qOverload<>(&QWidget::update));

    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    buttons->addWidget(m_otoadresbuton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_otoadresbuton, &QPushButton::clicked, this, &Tkapiayarform::otoadresbutonClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 520);
}

QWidget *Tkapiayarform::buildGrid(QTableView *grid, DataTable *table, bool withInsert)
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    grid->setModel(table);
    grid->setAlternatingRowColors(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);

    auto *newRow = new QPushButton(QStringLiteral("yeni bir satır eklemek için tıklayınız"), box);
    newRow->setFlat(true);
    layout->addWidget(newRow);
    layout->addWidget(grid);

    auto *navigator = new QHBoxLayout;
    const auto addButton = [&](const QString &caption, auto action) {
        auto *button = new QToolButton(box);
        button->setText(caption);
        connect(button, &QToolButton::clicked, this, action);
        navigator->addWidget(button);
    };
    // Appends a row at rowCount and opens an editor on the column shown first on screen, found
    // through logicalIndex(0) rather than model column 0.
    const auto startRow = [grid, table] {
        const int row = table->rowCount();
        // If the model refuses the insert, nothing is selected or edited.
        if (!table->insertRow(row))
            return;
        const QModelIndex first = table->index(row, grid->horizontalHeader()->logicalIndex(0));
        grid->setCurrentIndex(first);
        grid->edit(first);
    };
    connect(newRow, &QPushButton::clicked, this, startRow);
    // Only the door grid gets a Yeni button; both grids keep the flat new-row button above them.
    if (withInsert)
        addButton(QStringLiteral("Yeni"), startRow);
    addButton(QStringLiteral("Sil"), [grid, table] {
        // A delete is submitted at once, without confirmation; if removeRow fails, nothing is
        // submitted.
        if (grid->currentIndex().isValid() && table->removeRow(grid->currentIndex().row()))
            table->submit();
    });
    addButton(QStringLiteral("Kaydet"), [table] { table->submit(); });
    addButton(QStringLiteral("İptal"), [table] { table->revert(); });
    navigator->addStretch();
    layout->addLayout(navigator);
    // Each grid connects its own table, so a refused post from either table shows as an error
    // message.
    connect(table, &DataTable::postFailed, this, [this](const QString &text) { m_messages.error(text); });
    return box;
}

void Tkapiayarform::done(int result)
{
    // Doors are submitted before terminals; a failed submit returns before QDialog::done, so the
    // window stays open and the terminal edits wait for the next close.
    for (DataTable *table : {m_doors, m_terminals}) {
        if (table->isDirty() && !table->submit())
            return;
    }
    QDialog::done(result);
}

void Tkapiayarform::otoadresbutonClick()
{
    if (!m_messages.question(QStringLiteral("UYARI"),
                             QStringLiteral("Cihazları otomatik olarak adreslemek istediğinizden eminmisiniz?")))
        return;
    // When the road is running, the call is queued to the road's thread and returns at once; exec
    // below then blocks this window until reportPhaseEnded closes the progress window.
    m_road.startAddressing();
    // With the bar hidden, the label's waiting text shows instead.
    m_hesapform.setBarVisible(false);
    m_hesapform.setWindowTitle(QStringLiteral("Cihazlar adresleniyor"));
    m_hesapform.exec();
}
