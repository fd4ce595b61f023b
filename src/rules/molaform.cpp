/*
 * Edits the breaks of the current day type in one list. The breaks come from a view that follows
 * the shared day-type table through gun_id, and basla and bitis are entered through a time
 * delegate. Saving uses the shared id-order step, and each showing resets "Kaydet". Closing stores
 * a pending break first and keeps the window open if that is refused.
 */
#include "rules/molaform.h"

#include "data/datalar.h"
#include "widgets/celldelegates.h"
#include "widgets/editorgrid.h"
#include "widgets/editorsteps.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The current day type's breaks, shown by this window alone.
DataTable *breaksView(Tdatalar &datalar, QObject *owner)
{
    // The breaks follow the current day type through gun_id and are ordered by id. With
    // AfterSave::Reread the list is read again after each save.
    return datalar.windowView(QStringLiteral("mola"), datalar.guntable(), QStringLiteral("gun_id"),
                              {QStringLiteral("id")}, Tdatalar::AfterSave::Reread, owner);
}

} // namespace

Tmolaform::Tmolaform(Tdatalar &datalar, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_molalist(new EditorGrid(*breaksView(datalar, this),
                                {{QStringLiteral("basla"), QStringLiteral("Başla"), 60},
                                 {QStringLiteral("bitis"), QStringLiteral("Bitiş"), 60}},
                                messages, this))
{
    setWindowTitle(QStringLiteral("Molalar"));
    DataTable &mola = m_molalist->table();
    // One time delegate, owned by this window, serves both time columns.
    auto *time = new TimeDelegate(this);
    m_molalist->grid()->setItemDelegateForColumn(mola.fieldIndex(QStringLiteral("basla")), time);
    m_molalist->grid()->setItemDelegateForColumn(mola.fieldIndex(QStringLiteral("bitis")), time);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_molalist);

    connect(m_molalist->yeni(), &QPushButton::clicked, this, &Tmolaform::molayenibutonClick);
    connect(m_molalist->kaydet(), &QPushButton::clicked, this, &Tmolaform::molakaydetbutonClick);
    connect(m_molalist->sil(), &QPushButton::clicked, this, &Tmolaform::molasilbutonClick);
    connect(m_molalist->iptal(), &QPushButton::clicked, this, &Tmolaform::molaiptalbutonClick);
    connect(m_molalist->yenile(), &QPushButton::clicked, this, &Tmolaform::molatazelebutonClick);
    resize(360, 320);
}

void Tmolaform::showEvent(QShowEvent *event)
{
    // Each showing starts with "Kaydet" disabled, whatever an earlier showing left it as.
    m_molalist->kaydet()->setEnabled(false);
    QDialog::showEvent(event);
}

void Tmolaform::done(int result)
{
    // Not calling QDialog::done keeps the window open on the refused row.
    if (m_molalist->storePending())
        QDialog::done(result);
}

void Tmolaform::molayenibutonClick()
{
    // A break needs a current day type; without one nothing is begun.
    if (!haveDayType(*m_datalar.guntable(), m_messages))
        return;
    // A new break starts at 00:00:00.
    m_molalist->beginRow({{QStringLiteral("basla"), QStringLiteral("00:00:00")}}, QStringLiteral("basla"));
}

void Tmolaform::molakaydetbutonClick()
{
    // The shared save-then-order step; a failed save leaves the row as typed.
    saveInIdOrder(*m_molalist, m_messages);
}

void Tmolaform::molasilbutonClick()
{
    // An empty list has nothing to delete.
    if (m_molalist->table().rowCount() == 0)
        return;
    m_molalist->removeCurrentRow();
}

void Tmolaform::molaiptalbutonClick()
{
    m_molalist->cancel();
}

void Tmolaform::molatazelebutonClick()
{
    // What is typed is stored first: reading the list again would drop it.
    if (m_molalist->save())
        reread(m_molalist->table(), m_messages);
}
