#include "deductions/ayrintiliraporform.h"

#include "core/messages.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "deductions/qrapor.h"
#include "personnel/personelsecimform.h"
#include "rules/datebox.h"
#include "terminal/hesapform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString caption(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Ayrintili:
        return QStringLiteral("Ayrıntılı Kesinti Raporu");
    case ReportKind::Genel:
        return QStringLiteral("Genel Bazda Kesinti Raporu");
    case ReportKind::PersonelListesi:
        break;
    }
    return QStringLiteral("Personel Listesi");
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->setBuddy(buddy);
    result->setGeometry(left, top, 100, 16);
    return result;
}

} // namespace

Tayrintiliraporform::Tayrintiliraporform(Tdatalar &datalar, Messages &messages, const Clock &clock,
                                         Thesapform &hesapform, QWidget *parent)
    : QDialog(parent)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_hesapform(hesapform)
    , m_run(datalar, messages)
    , m_qrapor(new Tqrapor(datalar, messages, this))
{
    auto *kisiler = new QGroupBox(QStringLiteral("Raporlanmasını İstediğiniz Personeli Seçin"), this);
    kisiler->setGeometry(8, 8, 351, 65);
    m_personelsec = new QPushButton(QStringLiteral("Personel Seçimi"), kisiler);
    m_personelsec->setGeometry(16, 26, 120, 27);
    m_tumpersonel = new QCheckBox(QStringLiteral("Tüm Personel"), kisiler);
    m_tumpersonel->setGeometry(160, 30, 150, 20);

    m_tarihgrubu = new QGroupBox(QStringLiteral("Raporlanmasını istediğiniz tarihler arasını seçin"), this);
    m_tarihgrubu->setGeometry(8, 80, 351, 80);
    m_tarihinden = new DateBox(clock, m_tarihgrubu);
    m_tarihinden->setGeometry(16, 44, 150, 24);
    m_tarihine = new DateBox(clock, m_tarihgrubu);
    m_tarihine->setGeometry(184, 44, 150, 24);
    label(QStringLiteral("Tarihinden"), m_tarihinden, m_tarihgrubu, 16, 24);
    label(QStringLiteral("Tarihine"), m_tarihine, m_tarihgrubu, 184, 24);

    m_raporcikarbuton = new QPushButton(QStringLiteral("Rapor Çıkar"), this);
    m_raporcikarbuton->resize(111, 29);

    connect(m_personelsec, &QPushButton::clicked, this, &Tayrintiliraporform::personelsecClick);
    connect(m_tumpersonel, &QCheckBox::toggled, m_personelsec, &QWidget::setDisabled);
    connect(m_raporcikarbuton, &QPushButton::clicked, this, &Tayrintiliraporform::raporcikarbutonClick);
}

void Tayrintiliraporform::open(ReportKind kind)
{
    setKind(kind);
    exec();
}

void Tayrintiliraporform::setKind(ReportKind kind)
{
    m_kind = kind;
}

void Tayrintiliraporform::showEvent(QShowEvent *event)
{
    const bool withDays = recomputes(m_kind);
    setFixedSize(367, withDays ? 241 : 160);
    m_tarihgrubu->setVisible(withDays);
    m_raporcikarbuton->move(248, withDays ? 168 : 88);
    setWindowTitle(caption(m_kind));
    m_tumpersonel->setChecked(false);
    QDialog::showEvent(event);
}

void Tayrintiliraporform::done(int result)
{
    m_personIds.reset();
    QDialog::done(result);
}

void Tayrintiliraporform::personelsecClick()
{
    Tpersonelsecimform secim(m_datalar, this);
    if (secim.exec() == QDialog::Accepted)
        m_personIds = secim.ids();
}

void Tayrintiliraporform::raporcikarbutonClick()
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

bool Tayrintiliraporform::ayrintilirapor()
{
    if (m_tumpersonel->isChecked())
        m_personIds = m_run.everyone();
    const QDate from = m_tarihinden->date();
    const QDate to = m_tarihine->date();
    if (!m_run.check(m_kind, m_personIds, from, to))
        return false;
    if (recomputes(m_kind)) {
        // Over before the preview, which must not stand over a disabled window.
        PersonProgress progress(m_hesapform, *this, QStringLiteral("Kesintiler Hesaplanıyor..."));
        m_run.compute(m_kind, *m_personIds, from, to, [&progress](int done, int total) { progress.step(done, total); });
    }
    m_qrapor->preview(m_kind, *m_personIds, from, to);
    return true;
}
