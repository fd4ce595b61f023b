/*
 * Edits the working groups in one grid and the plan rows of the current group in the other. The
 * plan rows come from a view that follows the group table. The plan generator writes through the
 * plan list's table. "Toplu Sil" and deleting a group remove that group's plans with a statement
 * on the connection and then read the plan list again. Closing stores the pending rows of both
 * lists in a fixed order, and the window stays open if either list refuses.
 */
#include "rules/ayarlarform.h"

#include "base/messages.h"
#include "data/datalar.h"
#include "rules/planlamaform.h"
#include "rules/rulestatements.h"
#include "widgets/editorgrid.h"
#include "widgets/editorsteps.h"
#include "widgets/lookupdelegate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString uyari = QStringLiteral("UYARI");

// The current group's plan, shown by this window alone.
DataTable *planView(Tdatalar &datalar, QObject *owner)
{
    // The rows follow the group table's current row through grup_id. With AfterSave::Reread the
    // list is read again after a save, which is why kaydetplanClick looks for the saved row
    // afterwards.
    return datalar.windowView(QStringLiteral("plan"), datalar.gruptable(), QStringLiteral("grup_id"),
                              {QStringLiteral("tarih")}, Tdatalar::AfterSave::Reread, owner);
}

} // namespace

Tayarlarform::Tayarlarform(Tdatalar &datalar, Messages &messages, const Clock &clock, std::function<void()> gunformAc,
                           QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_gunformAc(std::move(gunformAc))
    , m_grup(new EditorGrid(*datalar.gruptable(), {{QStringLiteral("aciklama"), QStringLiteral("Grup Adı")}}, messages,
                            this))
    , m_plan(new EditorGrid(
          *planView(datalar, this),
          {{QStringLiteral("tarih"), QStringLiteral("Tarih")}, {QStringLiteral("gun_id"), QStringLiteral("Plan")}},
          messages, this))
    , m_tumsilbuton(m_plan->addButton(QStringLiteral("Toplu Sil")))
    , m_BitBtn3(new QPushButton(QStringLiteral("Günlük Hesap Planları"), this))
    , m_BitBtn1(new QPushButton(QStringLiteral("Kapat"), this))
    , m_planlamaform(new Tplanlamaform(*datalar.guntable(), m_plan->table(), messages, clock, this))
{
    setWindowTitle(QStringLiteral("Parametre Ayarları"));
    // The gun_id column shows values through a lookup on the day-type table's aciklama, in place
    // of the bare id.
    planlist()->setItemDelegateForColumn(
        m_plan->table().fieldIndex(QStringLiteral("gun_id")),
        new LookupDelegate(*datalar.guntable(), QStringLiteral("aciklama"), true, this));
    // A plan row is begun by the generator or typed at the end of the list;
    // neither enables "Kaydet": such a row is stored as the list is left.
    m_plan->setInsertEnablesSave(false);
    // Rows typed below the last one are accepted only while the current group is stored, because a
    // plan row needs the group's id.
    m_plan->acceptRowsTypedAtEnd(QStringLiteral("tarih"), [this] { return currentGrupId().isValid(); });

    auto *areas = new QHBoxLayout;
    areas->addWidget(framed(QStringLiteral("Personel Grupları"), m_grup), 2);
    areas->addWidget(framed(QStringLiteral("Grup Planı"), m_plan), 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // With auto-default off, pressing Enter inside a cell editor does not close the window or open
    // the day-type window.
    for (QPushButton *button : {m_BitBtn3, m_BitBtn1}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(areas);
    layout->addLayout(buttons);

    connect(m_grup->yeni(), &QPushButton::clicked, this, &Tayarlarform::yenigrupClick);
    connect(m_grup->kaydet(), &QPushButton::clicked, this, &Tayarlarform::kaydetgrupClick);
    connect(m_grup->sil(), &QPushButton::clicked, this, &Tayarlarform::silgrupClick);
    connect(m_grup->iptal(), &QPushButton::clicked, this, &Tayarlarform::iptalgrupClick);
    connect(m_grup->yenile(), &QPushButton::clicked, this, &Tayarlarform::tazeleClick);
    connect(m_plan->yeni(), &QPushButton::clicked, this, &Tayarlarform::yeniplanClick);
    connect(m_plan->kaydet(), &QPushButton::clicked, this, &Tayarlarform::kaydetplanClick);
    connect(m_plan->sil(), &QPushButton::clicked, this, &Tayarlarform::silplanClick);
    connect(m_plan->iptal(), &QPushButton::clicked, m_plan, &EditorGrid::cancel);
    connect(m_plan->yenile(), &QPushButton::clicked, this, &Tayarlarform::tazeleClick);
    connect(m_tumsilbuton, &QPushButton::clicked, this, &Tayarlarform::tumsilbutonClick);
    // The lambda calls whatever opener the owner passed in, so this window never opens the
    // day-type window itself.
    connect(m_BitBtn3, &QPushButton::clicked, this, [this] { m_gunformAc(); });
    // accept() goes through the overridden done(), so "Kapat" also stores pending rows first.
    connect(m_BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 480);
}

QTableView *Tayarlarform::gruplist() const
{
    return m_grup->grid();
}

QTableView *Tayarlarform::planlist() const
{
    return m_plan->grid();
}

QWidget *Tayarlarform::framed(const QString &title, QWidget *contents)
{
    auto *box = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(contents);
    return box;
}

void Tayarlarform::showEvent(QShowEvent *event)
{
    // Each showing starts with both "Kaydet" buttons disabled, whatever an earlier showing left
    // them as.
    m_grup->kaydet()->setEnabled(false);
    m_plan->kaydet()->setEnabled(false);
    QDialog::showEvent(event);
}

// Not calling QDialog::done keeps the window open. Because && short-circuits, a refused plan row
// leaves the group rows unstored as well.
void Tayarlarform::done(int result)
{
    // Plan rows first: storing a group reads the list again, and the plan
    // follows it.
    if (m_plan->storePending() && m_grup->storePending())
        QDialog::done(result);
}

QVariant Tayarlarform::currentGrupId() const
{
    const QVariant id = m_datalar.gruptable()->currentValue(QStringLiteral("id"));
    // A null id becomes an invalid QVariant, so callers need test only isValid() to know whether
    // the group is stored.
    return id.isNull() ? QVariant() : id;
}

bool Tayarlarform::requireStoredGrup()
{
    if (currentGrupId().isValid())
        return true;
    m_messages.warning(uyari, QStringLiteral("Önce kayıtlı bir personel grubu seçiniz."));
    return false;
}

void Tayarlarform::yenigrupClick()
{
    // A new group starts with an empty aciklama.
    m_grup->beginRow({{QStringLiteral("aciklama"), QStringLiteral("")}}, QStringLiteral("aciklama"));
}

void Tayarlarform::kaydetgrupClick()
{
    // Read before save, because a successful save can end the row's begun-new state; a new group
    // is then made current at the end of the list.
    const bool begunWithYeni = m_grup->rowBegunNew();
    if (!m_grup->save())
        return;
    if (begunWithYeni)
        moveToLastRow(*m_grup);
    orderById(*m_grup, m_messages);
}

void Tayarlarform::silgrupClick()
{
    DataTable *grup = m_datalar.gruptable();
    // An empty list has nothing to delete.
    if (grup->rowCount() == 0)
        return;
    const QVariant id = currentGrupId();
    // A group not stored yet has no plans in the database, so only its row is removed. Otherwise
    // its plans are deleted first, and a failure leaves the group in place.
    if (id.isValid()) {
        if (const QString failure = deletePlansOf(m_datalar.baglanti(), id.toLongLong()); !failure.isEmpty()) {
            m_messages.error(failure);
            return;
        }
        // Reread so the plan list no longer shows rows of the group being deleted.
        reread(m_plan->table(), m_messages);
    }
    m_grup->kaydet()->setEnabled(false);
    m_grup->removeCurrentRow();
}

void Tayarlarform::iptalgrupClick()
{
    m_grup->cancel();
}

void Tayarlarform::yeniplanClick()
{
    // The generator stores rows through the plan list, which holds one
    // unsaved row at a time.
    if (!requireStoredGrup() || !m_plan->save())
        return;
    // The generator is told which group to write plans for; exec blocks until it closes.
    m_planlamaform->setGrupId(currentGrupId().toLongLong());
    m_planlamaform->exec();
}

void Tayarlarform::kaydetplanClick()
{
    DataTable *plan = &m_plan->table();
    const QVariant id = plan->currentValue(QStringLiteral("id"));
    // The id is read before save. A new row has a null id, which gives -1 and leaves the current
    // row to the save. A stored row with id 42 that moves to position 5 after the date-ordered
    // reread is found at row 5 and made current again.
    if (!m_plan->save())
        return;
    // The list is read again in date order; the saved row stays current.
    const int row = id.isNull() ? -1 : plan->findRow(QStringLiteral("id"), id);
    if (row >= 0)
        m_plan->setCurrentRow(row);
}

void Tayarlarform::silplanClick()
{
    // An empty list has nothing to delete.
    if (m_plan->table().rowCount() == 0)
        return;
    m_plan->removeCurrentRow();
}

// Both lists' "Yenile": the groups, then the plan.
void Tayarlarform::tazeleClick()
{
    // What is typed is kept: reading the lists again would drop it.
    if (!m_grup->save() || !m_plan->save())
        return;
    // The groups are read first and the plan afterwards, since the plan follows the current group.
    reread(*m_datalar.gruptable(), m_messages);
    reread(m_plan->table(), m_messages);
}

void Tayarlarform::tumsilbutonClick()
{
    // Needs a stored group and a "yes" to the question; either refusal returns without deleting
    // anything.
    if (!requireStoredGrup()
        || !m_messages.question(uyari, QStringLiteral("Tüm kayıtları silmek istediğinizden eminmisiniz?")))
        return;
    // deletePlansOf returns empty text on success and the message to show on failure.
    if (const QString failure = deletePlansOf(m_datalar.baglanti(), currentGrupId().toLongLong()); !failure.isEmpty()) {
        m_messages.error(failure);
        return;
    }
    // Reread so the emptied plan shows at once.
    reread(m_plan->table(), m_messages);
}
