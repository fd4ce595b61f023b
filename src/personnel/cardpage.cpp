/*
 * Shows and edits the current row of the personnel table. Each add* helper puts a labelled row in
 * the grid and wires the widget's edits to write() into the current row. It also appends a closure
 * to m_shows that copies the row's value back into the widget. showPerson() runs every closure
 * whenever the table's current row, data or rows change, and enables the fields only while a row
 * is current. The PDKS Eşitle button stays inert until setEsitle() hands it a function.
 */
#include "personnel/cardpage.h"

#include "widgets/lookupbox.h"

#include "data/datalar.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CardPage::CardPage(Tdatalar &datalar, QWidget *parent)
    : QWidget(parent)
    , m_personel(*datalar.personeltable())
    , m_layout(new QGridLayout(this))
    , m_kartno(addText(QStringLiteral("Kart No"), QStringLiteral("kartno"), 16))
    , m_adi(addText(QStringLiteral("Adı"), QStringLiteral("adi"), 20))
    , m_soyadi(addText(QStringLiteral("Soyadı"), QStringLiteral("soyadi"), 20))
    , m_grubu(addLookup(QStringLiteral("Grubu"), QStringLiteral("hesap_kod"), *datalar.gruptable()))
    , m_sirket(addLookup(QStringLiteral("Şirket"), QStringLiteral("sirket_kod"), *datalar.sirkettable()))
    , m_departman(addLookup(QStringLiteral("Departman"), QStringLiteral("departman_kod"), *datalar.departmantable()))
    , m_bolum(addLookup(QStringLiteral("Bölüm"), QStringLiteral("bolum_kod"), *datalar.bolumtable()))
    , m_saatucreti(addWage(QStringLiteral("Saatlik Ücreti"), QStringLiteral("saatucreti_1")))
    , m_BitBtn1(addCodeButton(m_sirket))
    , m_BitBtn2(addCodeButton(m_departman))
    , m_BitBtn3(addCodeButton(m_bolum))
    , m_esitlebuton(new QPushButton(QStringLiteral("PDKS Eşitle"), this))
{
    m_esitlebuton->setAutoDefault(false);
    // Until the program gives it the synchronisation the button says so.
    m_esitlebuton->setEnabled(false);
    m_esitlebuton->setToolTip(QStringLiteral("Bu bölüm henüz hazır değil."));
    // Checks for a function at click time and runs whichever was set last.
    connect(m_esitlebuton, &QPushButton::clicked, this, [this] {
        if (m_esitle)
            m_esitle();
    });
    // The button sits under the fields in the value column, and the stretch row after it pushes
    // all rows to the top.
    m_layout->addWidget(m_esitlebuton, m_layout->rowCount(), 1, Qt::AlignLeft);
    m_layout->setColumnStretch(1, 1);
    m_layout->setRowStretch(m_layout->rowCount(), 1);

    // Any change to the table, including one made through write(), runs showPerson again.
    connect(&m_personel, &DataTable::currentRowChanged, this, &CardPage::showPerson);
    connect(&m_personel, &QAbstractItemModel::modelReset, this, &CardPage::showPerson);
    connect(&m_personel, &QAbstractItemModel::dataChanged, this, &CardPage::showPerson);
    connect(&m_personel, &QAbstractItemModel::rowsRemoved, this, &CardPage::showPerson);
    // Fills the widgets once for whatever row is current at construction.
    showPerson();
}

void CardPage::setEsitle(std::function<void()> esitle)
{
    m_esitle = std::move(esitle);
    // An empty function disables the button again and restores its notice.
    m_esitlebuton->setEnabled(bool(m_esitle));
    m_esitlebuton->setToolTip(m_esitle ? QString() : QStringLiteral("Bu bölüm henüz hazır değil."));
}

void CardPage::addRow(const QString &label, QWidget *field)
{
    // The labels stand on panels, their captions four blanks in.
    auto *panel = new QLabel(QStringLiteral("    ") + label, this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setBuddy(field);
    const int row = m_layout->rowCount();
    m_layout->addWidget(panel, row, 0);
    m_layout->addWidget(field, row, 1);
    // Every field is listed so that showPerson can enable or disable them together.
    m_fields << field;
}

QLineEdit *CardPage::addText(const QString &label, const QString &column, int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setMaxLength(maxLength);
    addRow(label, box);
    // An emptied box stores null rather than an empty string.
    connect(box, &QLineEdit::textEdited, this,
            [this, column](const QString &text) { write(column, text.isEmpty() ? QVariant() : QVariant(text)); });
    m_shows << [this, box, column] {
        const QString text = m_personel.currentValue(column).toString();
        // setText runs only when the text differs, so the echo of the box's own edit does not move
        // the cursor while the user types.
        if (box->text() != text)
            box->setText(text);
    };
    return box;
}

LookupBox *CardPage::addLookup(const QString &label, const QString &column, DataTable &source)
{
    auto *box = new LookupBox(source, QStringLiteral("aciklama"), this);
    addRow(label, box);
    // The chosen id goes straight into the column of the current row.
    connect(box, &LookupBox::chosen, this, [this, column](const QVariant &id) { write(column, id); });
    m_shows << [this, box, column] { box->setValue(m_personel.currentValue(column)); };
    return box;
}

QLineEdit *CardPage::addWage(const QString &label, const QString &column)
{
    auto *box = new QLineEdit(this);
    // Accepts 0 to 1e9 with at most two decimals in the box's locale, with no exponent form.
    auto *validator = new QDoubleValidator(0, 1e9, 2, box);
    validator->setNotation(QDoubleValidator::StandardNotation);
    box->setValidator(validator);
    addRow(label, box);
    connect(box, &QLineEdit::textEdited, this, [this, column](const QString &text) {
        bool number = false;
        // Example: in a comma-decimal locale, typing 12,5 writes 12.5.
        const double wage = locale().toDouble(text, &number);
        // A number half typed ("12,") waits for its next digit.
        if (text.isEmpty() || number)
            write(column, text.isEmpty() ? QVariant() : QVariant(wage));
    });
    m_shows << [this, box, column] {
        const QVariant wage = m_personel.currentValue(column);
        bool number = false;
        const double shown = locale().toDouble(box->text(), &number);
        // The box is rewritten only when the stored value and the shown text disagree. After 12.5
        // is written, 12,5 stays as typed, while another person's 7 shows as 7,00 in such a
        // locale. A null wage clears a non-empty box.
        if (wage.isNull() ? !box->text().isEmpty() : !number || shown != wage.toDouble())
            box->setText(wage.isNull() ? QString() : locale().toString(wage.toDouble(), 'f', 2));
    };
    return box;
}

QPushButton *CardPage::addCodeButton(QWidget *beside)
{
    auto *button = new QPushButton(QStringLiteral("+"), this);
    button->setAutoDefault(false);
    // Four times the width of the plus sign keeps the button narrow.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+")) * 4);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Finds the grid row of the lookup and places the button in column 2 of that row.
    m_layout->getItemPosition(m_layout->indexOf(beside), &row, &column, &rowSpan, &columnSpan);
    m_layout->addWidget(button, row, 2);
    return button;
}

void CardPage::write(const QString &column, const QVariant &value)
{
    const int row = m_personel.currentRow();
    // With no current row the edit is dropped; showPerson keeps the fields disabled then.
    if (row >= 0)
        m_personel.setData(m_personel.index(row, m_personel.fieldIndex(column)), value);
}

void CardPage::showPerson()
{
    const bool person = m_personel.currentRow() >= 0;
    for (QWidget *field : std::as_const(m_fields))
        field->setEnabled(person);
    for (const auto &show : m_shows)
        show();
}
