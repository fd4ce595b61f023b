/*
 * A dialog that lists change-history entries read from the database under a filter of person text,
 * table and day range, and hands the same entries to the report preview. The constructor builds
 * the filter form, a read-only table and the buttons. The list button and Return in the person
 * field both run listele, which checks the days, reads through ChangeHistory::read on the data
 * connection, and fills the table and the count label. onizle runs listele first and previews only
 * when it succeeds, so the preview always holds what was just listed. m_changes is the state the
 * two share.
 */
#include "deductions/degisiklikgecmisiform.h"

#include "base/clock.h"
#include "base/messages.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "deductions/report/historyreport.h"
#include "deductions/report/qrapor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The edit shows days as day.month.year with a calendar popup, and is parented so that the dialog
// owns it.
QDateEdit *dateEdit(QWidget *parent, QDate date)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// The start day begins one month before the clock's today and the end day at today, so a first
// listing covers the last month; on 15.03 that is 15.02 to 15.03. The table's column count follows
// historyCaptions so that the header labels set later fill every column.
TdegisiklikGecmisiForm::TdegisiklikGecmisiForm(Tdatalar &datalar, Messages &messages, const Clock &clock,
                                               QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_kisi(new QLineEdit(this))
    , m_tablo(new QComboBox(this))
    , m_baslangic(dateEdit(this, clock.now().date().addMonths(-1)))
    , m_bitis(dateEdit(this, clock.now().date()))
    , m_listele(new QPushButton(QStringLiteral("Listele"), this))
    , m_onizle(new QPushButton(QStringLiteral("Önizle"), this))
    , m_kapat(new QPushButton(QStringLiteral("Kapat"), this))
    , m_liste(new QTableWidget(0, int(historyCaptions().size()), this))
    , m_sayi(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Değişiklik Geçmişi"));
    resize(1000, 560);
    m_kisi->setPlaceholderText(QStringLiteral("Kart numarası ya da adı"));
    m_kisi->setClearButtonEnabled(true);
    // "Tümü" carries an empty string as its data, which listele passes on as the table filter;
    // each watched table carries its own name as both text and data.
    m_tablo->addItem(QStringLiteral("Tümü"), QString());
    for (const QString &table : ChangeHistory::watchedTables())
        m_tablo->addItem(table, table);

    auto *filter = new QFormLayout;
    // Making the field the label's buddy lets the & mnemonic in the caption move focus to the
    // field, so Alt+P goes to the person field.
    const auto row = [this, filter](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        filter->addRow(label, field);
    };
    row(QStringLiteral("&Personel"), m_kisi);
    row(QStringLiteral("&Tablo"), m_tablo);
    row(QStringLiteral("&Başlangıç"), m_baslangic);
    // The mnemonic here is on i because B already belongs to Başlangıç.
    row(QStringLiteral("B&itiş"), m_bitis);

    m_liste->setHorizontalHeaderLabels(historyCaptions());
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->verticalHeader()->hide();
    m_liste->horizontalHeader()->setStretchLastSection(true);
    m_liste->setAccessibleName(QStringLiteral("Değişiklikler"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sayi, 1);
    for (QPushButton *button : {m_listele, m_onizle, m_kapat}) {
        // With auto-default off, no button becomes the dialog's default on focus, so Return in the
        // person field runs only listele through returnPressed and does not also click a button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_liste, 1);
    layout->addLayout(buttons);

    connect(m_listele, &QPushButton::clicked, this, &TdegisiklikGecmisiForm::listele);
    connect(m_kisi, &QLineEdit::returnPressed, this, &TdegisiklikGecmisiForm::listele);
    connect(m_onizle, &QPushButton::clicked, this, &TdegisiklikGecmisiForm::onizle);
    // Kapat rejects the dialog; nothing is saved or returned.
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

bool TdegisiklikGecmisiForm::listele()
{
    // The person text is trimmed of surrounding spaces, and the table is the combo's data, which
    // is empty for Tümü.
    const ChangeHistory::Filter filter{
        m_baslangic->date(), m_bitis->date(), {}, m_kisi->text().trimmed(), m_tablo->currentData().toString()};
    // Only reversed days fail: 10.03 to 09.03 is refused, while 10.03 to 10.03 lists a single day.
    if (filter.from > filter.to) {
        m_messages.error(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce."));
        return false;
    }
    try {
        // When the read throws, m_changes, the table and the count keep the previous listing.
        m_changes = ChangeHistory::read(m_datalar.baglanti(), filter);
    } catch (const DatabaseError &error) {
        m_messages.error(QStringLiteral("Değişiklik geçmişi okunamadı: ") + error.text());
        return false;
    }
    // setRowCount grows or shrinks the table to the new count, and setItem replaces the items of
    // reused rows, so no old row survives.
    m_liste->setRowCount(int(m_changes.size()));
    for (int r = 0; r < m_changes.size(); ++r) {
        const QStringList texts = historyRow(m_changes.at(r));
        // Each row gets as many cells as historyRow returns for the change.
        for (int c = 0; c < texts.size(); ++c)
            m_liste->setItem(r, c, new QTableWidgetItem(texts.at(c)));
    }
    m_liste->resizeColumnsToContents();
    m_sayi->setText(QStringLiteral("%1 değişiklik").arg(m_changes.size()));
    return true;
}

void TdegisiklikGecmisiForm::onizle()
{
    // The list is read again first, so the preview always follows the filter now on screen; when
    // reading fails, listele has already shown the message.
    if (!listele())
        return;
    // A temporary report object on the same connection previews the listed changes, titled with
    // the chosen day range.
    Tqrapor(m_datalar.baglanti(), m_messages, this)
        .preview(historyReport(m_changes, m_baslangic->date(), m_bitis->date()));
}
