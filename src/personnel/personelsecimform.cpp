/*
 * Builds the person-selection dialog: a card range and four multi-choice code boxes filter a view
 * of the shared personnel table, and OK records which persons pass. SecimListesi is a proxy over
 * the table whose filterAcceptsRow asks a SecimFiltresi about each row's field texts. Any change
 * in a box runs DoFilter, which gathers all six boxes into a PersonelSecimi, turns it into a
 * filter through kosullarikur and hands that to the proxy. OK runs BuildList before accept,
 * filling m_ids and m_cardNos from the rows the proxy lets through.
 */
#include "personnel/personelsecimform.h"

#include "data/datalar.h"
#include "personnel/secimfiltresi.h"
#include "widgets/gridcolumns.h"
#include "widgets/multichoicebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

// The persons of the shared personnel list that pass the selection, in the
// list's order; the list itself stays as it is.
class SecimListesi : public QSortFilterProxyModel
{
public:
    SecimListesi(DataTable &personel, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_personel(personel)
    {
        setSourceModel(&personel);
    }

    void setFilter(const SecimFiltresi &filter)
    {
        m_filter = filter;
        // One layout change: told range by range which rows go and come, the
        // grid would pass over all its rows once per range.
        invalidate();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        // The filter reads any field it needs by name, as text, from this source row.
        return m_filter.accepts([&](const QString &field) { return m_personel.value(sourceRow, field).toString(); });
    }

private:
    DataTable &m_personel;
    SecimFiltresi m_filter;
};

namespace {

QComboBox *cardBox(QWidget *parent)
{
    // Editable with NoInsert, so a typed card number is used as the text without being added to
    // the choices.
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(12);
    return box;
}

void fill(MultiChoiceBox *box, const DataTable &codes)
{
    // Each choice shows the code's aciklama and carries its id as the second value.
    for (int row = 0; row < codes.rowCount(); ++row)
        box->addChoice(codes.value(row, QStringLiteral("aciklama")).toString(),
                       codes.value(row, QStringLiteral("id")).toString());
}

} // namespace

Tpersonelsecimform::Tpersonelsecimform(Tdatalar &datalar, QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_liste(new SecimListesi(*datalar.personeltable(), this))
    , m_personellist(new QTableView(this))
    , m_kartindan(cardBox(this))
    , m_kartina(cardBox(this))
    , m_ccbCalismaGrubu(new MultiChoiceBox(farketmez, this))
    , m_ccbSirket(new MultiChoiceBox(farketmez, this))
    , m_ccbDepartman(new MultiChoiceBox(farketmez, this))
    , m_ccbBolum(new MultiChoiceBox(farketmez, this))
    , m_BitBtn1(new QPushButton(QStringLiteral("Tamam"), this))
    , m_BitBtn2(new QPushButton(QStringLiteral("İptal"), this))
{
    setWindowTitle(QStringLiteral("Personel Seçimi"));
    m_personellist->setModel(m_liste);
    bindColumns(m_personellist,
                {{QStringLiteral("kartno"), QStringLiteral("Kart No"), 80},
                 {QStringLiteral("adi"), QStringLiteral("Adı"), 100},
                 {QStringLiteral("soyadi"), QStringLiteral("Soyadı"), 100}});
    m_personellist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_personellist->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_personellist->setAlternatingRowColors(true);
    m_personellist->verticalHeader()->hide();
    // Unclickable headers keep the grid in the personnel table's order.
    m_personellist->horizontalHeader()->setSectionsClickable(false);
    m_personellist->horizontalHeader()->setStretchLastSection(true);
    // Filled before the connections below, so loading the choices and clearing the card boxes does
    // not run DoFilter.
    fillChoices();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_BitBtn1);
    buttons->addWidget(m_BitBtn2);
    m_BitBtn1->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildRange());
    layout->addWidget(buildBoxes());
    layout->addWidget(m_personellist, 1);
    layout->addLayout(buttons);

    for (QComboBox *card : {m_kartindan, m_kartina})
        connect(card, &QComboBox::currentTextChanged, this, &Tpersonelsecimform::DoFilter);
    for (MultiChoiceBox *box : {m_ccbCalismaGrubu, m_ccbSirket, m_ccbDepartman, m_ccbBolum})
        connect(box, &MultiChoiceBox::textChanged, this, &Tpersonelsecimform::DoFilter);
    // The list is built only on OK; İptal rejects and leaves m_ids and m_cardNos as they were.
    connect(m_BitBtn1, &QPushButton::clicked, this, [this] {
        BuildList();
        accept();
    });
    connect(m_BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    m_kartindan->setFocus();
    resize(460, 560);
}

void Tpersonelsecimform::fillChoices()
{
    const DataTable &personel = *m_datalar.personeltable();
    QStringList cards;
    cards.reserve(personel.rowCount());
    for (int row = 0; row < personel.rowCount(); ++row)
        cards << personel.value(row, QStringLiteral("kartno")).toString();
    for (QComboBox *card : {m_kartindan, m_kartina}) {
        card->addItems(cards);
        // Index -1 leaves both card boxes empty at the start, with every card number still listed
        // for choosing.
        card->setCurrentIndex(-1);
    }
    // Without a connection the four code boxes get no choices; the card boxes are filled either
    // way.
    if (!m_datalar.isConnected())
        return;
    fill(m_ccbCalismaGrubu, *m_datalar.gruptable());
    fill(m_ccbSirket, *m_datalar.sirkettable());
    fill(m_ccbDepartman, *m_datalar.departmantable());
    fill(m_ccbBolum, *m_datalar.bolumtable());
}

QWidget *Tpersonelsecimform::buildRange()
{
    auto *range = new QWidget(this);
    auto *layout = new QHBoxLayout(range);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, box] :
         {std::pair{QStringLiteral("Kartından"), m_kartindan}, std::pair{QStringLiteral("Kartına"), m_kartina}}) {
        auto *label = new QLabel(caption, range);
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box, 1);
    }
    return range;
}

QWidget *Tpersonelsecimform::buildBoxes()
{
    auto *frame = new QGroupBox(QStringLiteral("Personel Seçimi"), this);
    auto *layout = new QFormLayout(frame);
    for (const auto &[caption, box] :
         {std::pair{QStringLiteral("Hesap Grubu :"), m_ccbCalismaGrubu},
          std::pair{QStringLiteral("Şirket :"), m_ccbSirket}, std::pair{QStringLiteral("Departman :"), m_ccbDepartman},
          std::pair{QStringLiteral("Bölüm :"), m_ccbBolum}}) {
        auto *label = new QLabel(caption, frame);
        label->setBuddy(box);
        layout->addRow(label, box);
    }
    return frame;
}

void Tpersonelsecimform::DoFilter()
{
    // Each change rebuilds the whole selection from all six boxes, not just the one that changed.
    PersonelSecimi secim;
    secim.kartindan = m_kartindan->currentText();
    secim.kartina = m_kartina->currentText();
    secim.departman = m_ccbDepartman->text();
    secim.sirket = m_ccbSirket->text();
    secim.bolum = m_ccbBolum->text();
    secim.calismaGrubu = m_ccbCalismaGrubu->text();
    m_liste->setFilter(kosullarikur(secim));
}

void Tpersonelsecimform::BuildList()
{
    // The grid shows the list's rows in the list's order. Every row is read,
    // listed or not: the rows of a read list are reached fastest one after
    // another.
    const DataTable &personel = *m_datalar.personeltable();
    // Both lists are emptied so a second OK does not append to the first result.
    m_ids.clear();
    m_cardNos.clear();
    for (int row = 0; row < personel.rowCount(); ++row) {
        // A valid proxy index means the filter accepts the row; the two lists grow together, so
        // the same position in each is the same person.
        if (m_liste->mapFromSource(personel.index(row, 0)).isValid()) {
            m_ids << personel.value(row, QStringLiteral("id")).toLongLong();
            m_cardNos << personel.value(row, QStringLiteral("kartno")).toString();
        }
    }
}
