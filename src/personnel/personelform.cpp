/*
 * Builds the personnel window: a search box and filtered person list with a navigator on one side,
 * and tabs for the card, the recorded visits and the special plans on the other. Every path that
 * leaves the current person (choosing another row, closing, the PDKS sync, inserting, posting)
 * first runs settle or settleSpecialPlans, which store pending plan rows and then the person, and
 * stop on the first failure. showCurrentPerson turns the personnel table's current row back into
 * the list's selection, with m_showing keeping personChosen from reacting to that selection.
 */
#include "personnel/personelform.h"

#include "personnel/bolumform.h"
#include "personnel/cardpage.h"
#include "personnel/personelfilter.h"
#include "widgets/lookupbox.h"
#include "widgets/navigatoractions.h"

#include "base/messages.h"
#include "data/datalar.h"
#include "widgets/celldelegates.h"
#include "widgets/editorgrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The column whose null value marks a person not stored yet.
const QString idField = QStringLiteral("id");

void makeReadOnly(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

// The current person's own rules, shown by this window alone.
DataTable *ownRulesView(Tdatalar &datalar, QObject *owner)
{
    return datalar.windowView(QStringLiteral("ozel_plan"), datalar.personeltable(), QStringLiteral("personel_id"), {},
                              Tdatalar::AfterSave::Keep, owner);
}

} // namespace

Tpersonelform::Tpersonelform(Tdatalar &datalar, Messages &messages, Tbolumform &bolumform, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_bolumform(bolumform)
    , m_personel(*datalar.personeltable())
    , m_filter(new PersonelFilter(m_personel,
                                  {m_personel.fieldIndex(idField), m_personel.fieldIndex(QStringLiteral("kartno")),
                                   m_personel.fieldIndex(QStringLiteral("adi")),
                                   m_personel.fieldIndex(QStringLiteral("soyadi"))},
                                  this))
    , m_aratext(new QLineEdit(this))
    , m_personellist(new QTableView(this))
    , m_cxDBNavigator2(new RecordNavigator(m_personel, *m_personellist, messages, this))
    , m_pages(new QTabWidget(this))
    , m_card(new CardPage(datalar, this))
    , m_giriscikislist(new QTableView(this))
    , m_ozellist(new EditorGrid(*ownRulesView(datalar, this),
                                {{QStringLiteral("tarih"), QStringLiteral("Tarih"), 80},
                                 {QStringLiteral("tip"), QStringLiteral("Hesap Tipi"), 110},
                                 {QStringLiteral("basla"), QStringLiteral("Başla"), 50},
                                 {QStringLiteral("bitis"), QStringLiteral("Bitiş"), 50},
                                 {QStringLiteral("sure"), QStringLiteral("Süre"), 50},
                                 {QStringLiteral("giris_sayisi"), QStringLiteral("G.Sayı"), 50}},
                                messages, this))
{
    setWindowTitle(QStringLiteral("Personel İşlemleri"));
    m_pages->addTab(m_card, QStringLiteral("Personel Bilgileri"));
    m_pages->addTab(buildVisits(*datalar.giriscikistable()), QStringLiteral("Giriş Çıkışlar"));
    m_pages->addTab(buildSpecialPlans(), QStringLiteral("Özel İzinler"));
    // Opens on the visits tab, index 1 of the three tabs added above.
    m_pages->setCurrentIndex(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildSearch());
    layout->addWidget(m_pages, 1);

    connect(m_card->BitBtn1(), &QPushButton::clicked, this, &Tpersonelform::BitBtn1Click);
    connect(m_card->BitBtn2(), &QPushButton::clicked, this, &Tpersonelform::BitBtn2Click);
    connect(m_card->BitBtn3(), &QPushButton::clicked, this, &Tpersonelform::BitBtn3Click);
    connect(&m_personel, &DataTable::postFailed, this, [this](const QString &text) { m_messages.error(text); });
    // Both the table's current row and a filter reset can leave the list's selection on the wrong
    // person, so both resync it.
    connect(&m_personel, &DataTable::currentRowChanged, this, &Tpersonelform::showCurrentPerson);
    connect(&m_personel, &DataTable::posted, this, &Tpersonelform::personStored);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &Tpersonelform::showCurrentPerson);
    // Sets the first selection and the special plans' new button before the window is shown.
    showCurrentPerson();
    resize(920, 560);
}

QWidget *Tpersonelform::buildSearch()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *frame = new QFrame(side);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *search = new QHBoxLayout(frame);
    auto *label = new QLabel(QStringLiteral("Personel Ara"), frame);
    label->setBuddy(m_aratext);
    search->addWidget(label);
    search->addWidget(m_aratext, 1);
    layout->addWidget(frame);
    // Each keystroke re-filters the whole list.
    connect(m_aratext, &QLineEdit::textChanged, this, &Tpersonelform::cxTextEdit1PropertiesChange);

    m_personellist->setModel(m_filter);
    makeReadOnly(m_personellist);
    bindColumns(m_personellist,
                {{QStringLiteral("kartno"), QStringLiteral("Kart No"), 80},
                 {QStringLiteral("adi"), QStringLiteral("Adı"), 90},
                 {QStringLiteral("soyadi"), QStringLiteral("Soyadı"), 90}});
    layout->addWidget(m_personellist, 1);
    connect(m_personellist->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tpersonelform::personChosen);

    // The navigator's action is handed this method's result, so a false from
    // cxDBNavigator2ButtonsButtonClick comes back to it.
    m_cxDBNavigator2->setBeforeAction(
        [this](RecordNavigator::Button button) { return cxDBNavigator2ButtonsButtonClick(button); });
    connect(m_cxDBNavigator2->button(RecordNavigator::Delete), &QPushButton::clicked, this,
            &Tpersonelform::silbutonClick);
    connect(m_cxDBNavigator2, &RecordNavigator::editRequested, this, &Tpersonelform::openCard);
    layout->addWidget(m_cxDBNavigator2);
    return side;
}

QWidget *Tpersonelform::buildVisits(DataTable &giriscikis)
{
    m_giriscikislist->setModel(&giriscikis);
    makeReadOnly(m_giriscikislist);
    bindColumns(m_giriscikislist,
                {{QStringLiteral("tarih"), QStringLiteral("Tarih"), 80},
                 {QStringLiteral("giris_saat"), QStringLiteral("Giriş"), 60},
                 {QStringLiteral("cikis_saat"), QStringLiteral("Çıkış"), 60},
                 {QStringLiteral("giris_izin"), QStringLiteral("Giriş İzin"), 90},
                 {QStringLiteral("mesaj"), QStringLiteral("Açıklama"), 0}});
    // The visits table stores numeric codes; these delegates show them as text, for example 1 in
    // giris_izin as "İzin verildi".
    m_giriscikislist->setItemDelegateForColumn(
        giriscikis.fieldIndex(QStringLiteral("giris_izin")),
        new ChoiceDelegate({{0, QStringLiteral("İzin verilmedi")}, {1, QStringLiteral("İzin verildi ")}}, this));
    m_giriscikislist->setItemDelegateForColumn(giriscikis.fieldIndex(QStringLiteral("mesaj")),
                                               new ChoiceDelegate({{1, QStringLiteral("Giriş Hakkı Dolmuş")},
                                                                   {2, QStringLiteral("Süresi Dolmuş")},
                                                                   {3, QStringLiteral("Günlük Plan Boş")},
                                                                   {4, QStringLiteral("Plan Yapılmamış")},
                                                                   {5, QStringLiteral("Hesap Grubu yok")},
                                                                   {6, QStringLiteral("Tanımsız Personel")},
                                                                   {7, QStringLiteral("Geçiş İzni verildi")},
                                                                   {8, QStringLiteral("Tanımsız Cihaz")},
                                                                   {9, QStringLiteral("Mola Sırasında Giriş")},
                                                                   {10, QStringLiteral("Giriş Bulunamadı")}},
                                                                  this));
    return m_giriscikislist;
}

QWidget *Tpersonelform::buildSpecialPlans()
{
    const DataTable &ozel = m_ozellist->table();
    QTableView *grid = m_ozellist->grid();
    grid->setItemDelegateForColumn(
        ozel.fieldIndex(QStringLiteral("tip")),
        new ChoiceDelegate({{1, QStringLiteral("Giriş Sayısına Göre")}, {2, QStringLiteral("Toplam Süreye Göre")}},
                           this));
    auto *time = new TimeDelegate(this);
    // One TimeDelegate serves all three time columns.
    for (const char *field : {"basla", "bitis", "sure"})
        grid->setItemDelegateForColumn(ozel.fieldIndex(QString::fromLatin1(field)), time);
    useNavigatorActions(*m_ozellist, QStringLiteral("tarih"), m_messages);
    return m_ozellist;
}

void Tpersonelform::cxTextEdit1PropertiesChange(const QString &text)
{
    m_filter->setSearch(text);
}

bool Tpersonelform::cxDBNavigator2ButtonsButtonClick(RecordNavigator::Button button)
{
    switch (button) {
    case RecordNavigator::Insert:
        // The special plans follow the person: what is typed there is stored first.
        if (!settleSpecialPlans())
            return false;
        openCard();
        return true;
    case RecordNavigator::Refresh:
        return settleSpecialPlans();
    // Post stores pending plans first, then refuses when the card has no group, leaving focus on
    // the group box.
    case RecordNavigator::Post:
        if (!settleSpecialPlans())
            return false;
        if (m_card->grubu()->value().isNull()) {
            m_messages.warning(QStringLiteral("UYARI"), QStringLiteral("Grup boş bırakılamaz"));
            m_card->grubu()->setFocus();
            return false;
        }
        return true;
    default:
        return true;
    }
}

void Tpersonelform::silbutonClick()
{
    // A current row of -1 means nobody is chosen, so there is nothing to delete and no question is
    // asked.
    if (m_personel.currentRow() < 0
        || !m_messages.question(QString(), QStringLiteral("Bu personeli silmek istediğinizden emin misiniz? ")))
        return;
    removeCurrentPerson();
}

void Tpersonelform::removeCurrentPerson()
{
    const int row = m_personel.currentRow();
    // Unsaved changes go with the person; a person never stored is gone with them.
    m_personel.revert();
    if (row < m_personel.rowCount()) {
        if (!m_personel.removeRow(row))
            m_messages.error(m_personel.lastError().text());
        // The table is read again after the removal, successful or not.
        m_personel.select();
    }
    // Keeps the current row inside the table: with 5 rows left and current row 5 it moves to 4; an
    // empty table gets -1.
    if (m_personel.currentRow() >= m_personel.rowCount())
        m_personel.setCurrentRow(m_personel.rowCount() - 1);
}

void Tpersonelform::BitBtn1Click()
{
    m_bolumform.ShowCodeTable(CodeTable::Sirket);
}

void Tpersonelform::BitBtn2Click()
{
    m_bolumform.ShowCodeTable(CodeTable::Departman);
}

void Tpersonelform::BitBtn3Click()
{
    m_bolumform.ShowCodeTable(CodeTable::Bolum);
}

void Tpersonelform::openCard()
{
    m_pages->setCurrentWidget(m_card);
    m_card->kartno()->setFocus();
}

void Tpersonelform::personChosen(const QModelIndex &current)
{
    // An invalid index maps to row -1, which is ignored below.
    const int row = m_filter->mapToSource(current).row();
    // m_showing is set while showCurrentPerson moves the selection itself, so that move does not
    // come back here as a choice.
    if (m_showing || row < 0 || row == m_personel.currentRow())
        return;
    // A person whose changes cannot be stored stays chosen, changes and all.
    if (settle())
        m_personel.setCurrentRow(row);
    else
        showCurrentPerson();
}

void Tpersonelform::showCurrentPerson()
{
    const int row = m_personel.currentRow();
    // mapFromSource gives an invalid index when the current row is -1 or the search hides that
    // person.
    const QModelIndex shown =
        m_filter->mapFromSource(m_personel.index(row, m_personel.fieldIndex(QStringLiteral("kartno"))));
    m_showing = true;
    if (shown.isValid()) {
        m_personellist->setCurrentIndex(shown);
        m_personellist->scrollTo(shown);
    } else {
        m_personellist->selectionModel()->clear();
    }
    m_showing = false;
    // A special plan needs a stored person to belong to.
    m_ozellist->yeni()->setEnabled(!m_personel.currentValue(idField).isNull());
}

void Tpersonelform::personStored()
{
    // A new person has an id now: the special plans may follow it.
    m_ozellist->table().reloadIfShowing(m_personel.currentValue(idField).toLongLong());
    showCurrentPerson();
}

bool Tpersonelform::settleSpecialPlans()
{
    // True when no plan row is pending; otherwise the result of saving the grid.
    return !m_ozellist->table().isDirty() || m_ozellist->save();
}

bool Tpersonelform::settle()
{
    // Plans are settled before the person, and a failed plan save leaves the person's changes
    // unsubmitted.
    return settleSpecialPlans() && (!m_personel.isDirty() || m_personel.submit());
}

void Tpersonelform::setEsitle(std::function<void()> esitle)
{
    // The given sync runs only after settle succeeds; otherwise nothing runs and the card stays as
    // typed.
    m_card->setEsitle([this, esitle = std::move(esitle)] {
        if (settle())
            esitle();
    });
}

void Tpersonelform::done(int result)
{
    // A failed settle leaves the dialog open with its result unused.
    if (settle())
        QDialog::done(result);
}
