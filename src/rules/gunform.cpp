/*
 * Edits the day types in an upper list and the time rules of the current day type below it. The
 * rules come from a view that follows the shared day-type table through gun_id. A side button
 * opens the break window, which follows the same table. Deleting a day type removes its rules with
 * a statement first. Closing stores rules before day types, and the window stays open if either
 * refuses.
 */
#include "rules/gunform.h"

#include "base/messages.h"
#include "data/datalar.h"
#include "rules/molaform.h"
#include "rules/rulestatements.h"
#include "widgets/celldelegates.h"
#include "widgets/editorgrid.h"
#include "widgets/editorsteps.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "Gün Dönümü" shows and edits its time centred.
class CentredTimeDelegate : public TimeDelegate
{
public:
    using TimeDelegate::TimeDelegate;

    // Takes the base delegate's editor as a line edit and centres its text while editing.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *editor = static_cast<QLineEdit *>(TimeDelegate::createEditor(parent, option, index));
        editor->setAlignment(Qt::AlignCenter);
        return editor;
    }

protected:
    // Centres the shown value too, so a cell looks the same in and out of editing.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TimeDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

// The key field read from the day-type list when deleting and when attaching a rule.
const QString idField = QStringLiteral("id");

// The current day type's rules, shown by this window alone.
DataTable *rulesView(Tdatalar &datalar, QObject *owner)
{
    // The rules follow the current day type through gun_id and have no sort fields. With
    // AfterSave::Reread the list is read again after each save.
    return datalar.windowView(QStringLiteral("gun_detay"), datalar.guntable(), QStringLiteral("gun_id"), {},
                              Tdatalar::AfterSave::Reread, owner);
}

} // namespace

Tgunform::Tgunform(Tdatalar &datalar, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_gunlist(new EditorGrid(*datalar.guntable(),
                               {{QStringLiteral("aciklama"), QStringLiteral("Açıklama"), 150},
                                {QStringLiteral("gun_donum"), QStringLiteral("Gün Dönümü"), 70}},
                               messages, this))
    , m_detaylist(new EditorGrid(*rulesView(datalar, this),
                                 {{QStringLiteral("tip"), QStringLiteral("Hesap Tipi"), 110},
                                  {QStringLiteral("basla"), QStringLiteral("Başla"), 60},
                                  {QStringLiteral("bitis"), QStringLiteral("Bitiş"), 60},
                                  {QStringLiteral("sure"), QStringLiteral("Süre"), 60},
                                  {QStringLiteral("giris_sayisi"), QStringLiteral("Giriş Sayısı"), 70}},
                                 messages, this))
    , m_molabuton(new QPushButton(QStringLiteral("Molalar"), this))
    , m_molaform(new Tmolaform(datalar, messages, this))
{
    setWindowTitle(QStringLiteral("Günlük Parametreler"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildDayTypes());
    layout->addWidget(m_detaylist);
    buildRules();
    resize(560, 560);
}

QWidget *Tgunform::buildDayTypes()
{
    DataTable &gun = m_gunlist->table();
    // gun_donum is entered and shown as a centred time; the delegate is owned by this window.
    m_gunlist->grid()->setItemDelegateForColumn(gun.fieldIndex(QStringLiteral("gun_donum")),
                                                new CentredTimeDelegate(this));
    // With auto-default off, pressing Enter in a cell editor does not open the break window.
    m_molabuton->setAutoDefault(false);

    auto *dayTypes = new QWidget(this);
    auto *layout = new QHBoxLayout(dayTypes);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare width to the list, and the button column keeps its natural width.
    layout->addWidget(m_gunlist, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_molabuton);
    side->addStretch();
    layout->addLayout(side);

    connect(m_gunlist->yeni(), &QPushButton::clicked, this, &Tgunform::gunyenibutonClick);
    connect(m_gunlist->kaydet(), &QPushButton::clicked, this, &Tgunform::gunkaydetbutonClick);
    connect(m_gunlist->sil(), &QPushButton::clicked, this, &Tgunform::guncikisbutonClick);
    connect(m_gunlist->iptal(), &QPushButton::clicked, this, &Tgunform::guniptalbutonClick);
    connect(m_gunlist->yenile(), &QPushButton::clicked, this, &Tgunform::guntazelebutonClick);
    connect(m_molabuton, &QPushButton::clicked, this, &Tgunform::molabutonClick);
    return dayTypes;
}

void Tgunform::buildRules()
{
    DataTable &detay = m_detaylist->table();
    auto *time = new TimeDelegate(this);
    QTableView *grid = m_detaylist->grid();
    // The stored tip values 1 and 2 show as their texts.
    grid->setItemDelegateForColumn(
        detay.fieldIndex(QStringLiteral("tip")),
        new ChoiceDelegate({{1, QStringLiteral("Giriş Sayısına Göre")}, {2, QStringLiteral("Toplam Süreye Göre")}},
                           this));
    // One time delegate, owned by this window, serves all three time columns.
    for (const char *field : {"basla", "bitis", "sure"})
        grid->setItemDelegateForColumn(detay.fieldIndex(QString::fromLatin1(field)), time);

    connect(m_detaylist->yeni(), &QPushButton::clicked, this, &Tgunform::detayyenibutonClick);
    connect(m_detaylist->kaydet(), &QPushButton::clicked, this, &Tgunform::detaykaydetbutonClick);
    connect(m_detaylist->sil(), &QPushButton::clicked, this, &Tgunform::detaysilbutonClick);
    connect(m_detaylist->iptal(), &QPushButton::clicked, this, &Tgunform::detayiptalbutonClick);
    connect(m_detaylist->yenile(), &QPushButton::clicked, this, &Tgunform::detaytazelebutonClick);
}

void Tgunform::showEvent(QShowEvent *event)
{
    // Each showing starts with both "Kaydet" buttons disabled, whatever an earlier showing left
    // them as.
    m_gunlist->kaydet()->setEnabled(false);
    m_detaylist->kaydet()->setEnabled(false);
    QDialog::showEvent(event);
}

// Not calling QDialog::done keeps the window open. Because && short-circuits, a refused rule
// leaves the day types unstored as well.
void Tgunform::done(int result)
{
    // Rules first: storing a day type reads the list again, and the rules
    // follow it.
    if (m_detaylist->storePending() && m_gunlist->storePending())
        QDialog::done(result);
}

void Tgunform::gunyenibutonClick()
{
    // A new day type starts with an empty aciklama.
    m_gunlist->beginRow({{QStringLiteral("aciklama"), QStringLiteral("")}}, QStringLiteral("aciklama"));
}

void Tgunform::gunkaydetbutonClick()
{
    // The shared save-then-order step; a failed save leaves the row as typed.
    saveInIdOrder(*m_gunlist, m_messages);
}

void Tgunform::guncikisbutonClick()
{
    DataTable &gun = m_gunlist->table();
    // An empty list has nothing to delete.
    if (gun.rowCount() == 0)
        return;
    // A day type not stored yet has no rules in the database.
    const QVariant id = gun.currentValue(idField);
    if (!id.isNull()) {
        // The rules are deleted before the row; a failure is shown and the day type stays.
        if (const QString failure = deleteRulesOf(m_datalar.baglanti(), id.toLongLong()); !failure.isEmpty()) {
            m_messages.error(failure);
            return;
        }
        // Reread so the rules list no longer shows rules of the day type being deleted.
        reread(m_detaylist->table(), m_messages);
    }
    // "Kaydet" is disabled before the row goes, so it cannot act on a removed row.
    m_gunlist->kaydet()->setEnabled(false);
    m_gunlist->removeCurrentRow();
}

void Tgunform::guniptalbutonClick()
{
    m_gunlist->cancel();
}

void Tgunform::guntazelebutonClick()
{
    // What is typed is stored first: reading the list again would drop it.
    if (m_gunlist->save())
        reread(m_gunlist->table(), m_messages);
}

void Tgunform::molabutonClick()
{
    // Modal; the break window lists the breaks of whichever day type is current.
    m_molaform->exec();
}

void Tgunform::detayyenibutonClick()
{
    const DataTable &gun = m_gunlist->table();
    // A rule needs a current day type; without one nothing is begun.
    if (!haveDayType(gun, m_messages))
        return;
    const QVariant gunId = gun.currentValue(idField);
    // The rule gets the current day type's id so that it belongs to that type, and starts with tip
    // 0.
    m_detaylist->beginRow({{QStringLiteral("gun_id"), gunId}, {QStringLiteral("tip"), 0}}, QStringLiteral("tip"));
}

void Tgunform::detaykaydetbutonClick()
{
    // Read before save, which can end the begun-new state; a new rule is then made current at the
    // end of the list.
    const bool begunNew = m_detaylist->rowBegunNew();
    if (m_detaylist->save() && begunNew)
        moveToLastRow(*m_detaylist);
}

void Tgunform::detaysilbutonClick()
{
    // An empty list has nothing to delete.
    if (m_detaylist->table().rowCount() == 0)
        return;
    m_detaylist->removeCurrentRow();
}

void Tgunform::detayiptalbutonClick()
{
    m_detaylist->cancel();
}

void Tgunform::detaytazelebutonClick()
{
    // What is typed is stored first, because reading the list again would drop it.
    if (m_detaylist->save())
        reread(m_detaylist->table(), m_messages);
}
