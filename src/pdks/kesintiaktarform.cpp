#include "pdks/kesintiaktarform.h"

#include "core/messages.h"
#include "data/databaseerror.h"
#include "personnel/personelsecimform.h"
#include "rules/datebox.h"
#include "terminal/hesapform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

void label(const QString &text, QWidget *buddy, QWidget *parent, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->setBuddy(buddy);
    result->setGeometry(left, top, 100, 16);
}

} // namespace

Tkesintiaktarform::Tkesintiaktarform(Tdatalar &datalar, PdksConnection &pdks, const IniFile &ayardosyasi,
                                     Messages &messages, const Clock &clock, Thesapform &hesapform, QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_hesapform(hesapform)
    , m_aktarim(datalar, pdks, ayardosyasi, messages)
{
    setWindowTitle(QStringLiteral("Kesintileri PDKS'ye Aktar"));
    setFixedSize(367, 241);
    auto *kisiler = new QGroupBox(QStringLiteral("Kesintilerini Aktarmak İstediğiniz Personeli Seçin"), this);
    kisiler->setGeometry(8, 8, 351, 65);
    m_personelsec = new QPushButton(QStringLiteral("Personel Seçimi"), kisiler);
    m_personelsec->setGeometry(16, 26, 120, 27);
    m_tumpersonel = new QCheckBox(QStringLiteral("Tüm Personel"), kisiler);
    m_tumpersonel->setGeometry(160, 30, 150, 20);

    auto *tarihler = new QGroupBox(QStringLiteral("Kesintilerini Aktarmak İstediğiniz Tarihler Arasını Seçin"), this);
    tarihler->setGeometry(8, 80, 351, 80);
    m_tarihinden = new DateBox(clock, tarihler);
    m_tarihinden->setGeometry(16, 44, 150, 24);
    m_tarihine = new DateBox(clock, tarihler);
    m_tarihine->setGeometry(184, 44, 150, 24);
    label(QStringLiteral("Tarihinden"), m_tarihinden, tarihler, 16, 24);
    label(QStringLiteral("Tarihine"), m_tarihine, tarihler, 184, 24);

    m_BitBtn3 = new QPushButton(QStringLiteral("Aktarımı Başlat"), this);
    m_BitBtn3->setGeometry(224, 168, 135, 29);

    connect(m_personelsec, &QPushButton::clicked, this, &Tkesintiaktarform::personelsecClick);
    connect(m_tumpersonel, &QCheckBox::toggled, m_personelsec, &QWidget::setDisabled);
    connect(m_BitBtn3, &QPushButton::clicked, this, &Tkesintiaktarform::BitBtn3Click);
}

void Tkesintiaktarform::personelsecClick()
{
    Tpersonelsecimform secim(m_datalar, this);
    if (secim.exec() == QDialog::Accepted)
        m_secim = KesintiAktarimi::Selection{secim.ids(), secim.cardNos()};
}

void Tkesintiaktarform::BitBtn3Click()
{
    bool finished = false;
    try {
        finished = ayrintilirapor();
    } catch (const DatabaseError &error) {
        m_messages.error(error.text());
    }
    if (finished)
        accept();
}

bool Tkesintiaktarform::ayrintilirapor()
{
    if (m_tumpersonel->isChecked())
        m_secim = m_aktarim.everyone();
    const QDate from = m_tarihinden->date();
    const QDate to = m_tarihine->date();
    const std::optional<KesintiAktarimi::Plan> plan = m_aktarim.check(m_secim, from, to);
    if (!plan)
        return false;
    {
        PersonProgress progress(m_hesapform, *this, QStringLiteral("Kesintiler Aktarılıyor..."));
        m_aktarim.compute(*m_secim, from, to, [&progress](int done, int total) { progress.step(done, total); });
        m_aktarim.write(*m_secim, *plan);
    }
    m_aktarim.announce();
    return true;
}
