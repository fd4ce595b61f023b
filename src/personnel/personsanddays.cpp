/*
 * Builds the persons-and-days strip at fixed pixel positions: a group box with the selection
 * button and the "Tüm Personel" check box, and a group box with two labelled date boxes. The
 * button runs the selection dialog modally. Only an accepted dialog replaces the remembered
 * choice, so cancelling keeps the earlier one. Ticking the check box disables the button.
 */
#include "personnel/personsanddays.h"

#include "personnel/personelsecimform.h"
#include "widgets/datebox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The label is handed to parent, which owns and deletes it, so nothing is returned; its size is
// fixed at 100 by 16 pixels.
void label(const QString &text, QWidget *buddy, QWidget *parent, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->setBuddy(buddy);
    result->setGeometry(left, top, 100, 16);
}

} // namespace

PersonsAndDays::PersonsAndDays(Tdatalar &datalar, const Clock &clock, const QString &personsTitle,
                               const QString &daysTitle, QWidget *parent)
    : QWidget(parent)
    , m_datalar(datalar)
{
    setGeometry(0, 0, 367, 160);
    auto *kisiler = new QGroupBox(personsTitle, this);
    kisiler->setGeometry(8, 8, 351, 65);
    m_personelsec = new QPushButton(QStringLiteral("Personel Seçimi"), kisiler);
    m_personelsec->setGeometry(16, 26, 120, 27);
    m_tumpersonel = new QCheckBox(QStringLiteral("Tüm Personel"), kisiler);
    m_tumpersonel->setGeometry(160, 30, 150, 20);

    m_tarihgrubu = new QGroupBox(daysTitle, this);
    m_tarihgrubu->setGeometry(8, 80, 351, 80);
    m_tarihinden = new DateBox(clock, m_tarihgrubu);
    m_tarihinden->setGeometry(16, 44, 150, 24);
    m_tarihine = new DateBox(clock, m_tarihgrubu);
    m_tarihine->setGeometry(184, 44, 150, 24);
    label(QStringLiteral("Tarihinden"), m_tarihinden, m_tarihgrubu, 16, 24);
    label(QStringLiteral("Tarihine"), m_tarihine, m_tarihgrubu, 184, 24);

    connect(m_personelsec, &QPushButton::clicked, this, &PersonsAndDays::personelsecClick);
    // toggled(true) disables the button and toggled(false) enables it again; the remembered choice
    // is left as it was.
    connect(m_tumpersonel, &QCheckBox::toggled, m_personelsec, &QWidget::setDisabled);
}

void PersonsAndDays::personelsecClick()
{
    // The dialog is a stack object, so each click starts a fresh selection with nothing chosen.
    Tpersonelsecimform secim(m_datalar, window());
    if (secim.exec() == QDialog::Accepted)
        m_chosen = Chosen{secim.ids(), secim.cardNos()};
}
