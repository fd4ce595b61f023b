/*
 * A modal dialog for the three reports: PersonsAndDays picks the persons and dates, and the button
 * runs ayrintilirapor() through runWindowJob. That method checks the choice with ReportRun,
 * recomputes deductions when the kind needs it and previews through Tqrapor. open() sets the kind
 * before exec(), and showEvent() lays the window out for that kind each time it is shown; done()
 * calls forget() on the selection before closing.
 */
#include "deductions/ayrintiliraporform.h"

#include "data/datalar.h"
#include "deductions/report/qrapor.h"
#include "personnel/personsanddays.h"
#include "terminal/hesapform.h"
#include "widgets/datebox.h"
#include "widgets/windowjob.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// PersonelListesi breaks out of the switch to the final return, which also answers any value
// outside the enum.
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

} // namespace

Tayrintiliraporform::Tayrintiliraporform(Tdatalar &datalar, Messages &messages, const Clock &clock,
                                         Thesapform &hesapform, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_hesapform(hesapform)
    , m_run(datalar.baglanti(), DeductionRun::of(datalar.roadSettings()), messages)
    , m_qrapor(new Tqrapor(datalar.baglanti(), messages, this))
{
    m_secim = new PersonsAndDays(datalar, clock, QStringLiteral("Raporlanmasını İstediğiniz Personeli Seçin"),
                                 QStringLiteral("Raporlanmasını istediğiniz tarihler arasını seçin"), this);

    m_raporcikarbuton = new QPushButton(QStringLiteral("Rapor Çıkar"), this);
    m_raporcikarbuton->resize(111, 29);

    connect(m_raporcikarbuton, &QPushButton::clicked, this, &Tayrintiliraporform::raporcikarbutonClick);
}

// The kind must be set before exec(), since showEvent() reads m_kind to size and title the window.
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
    // For a kind that recomputes, the date group shows and the window is 241 high with the button
    // at 168; otherwise it is 160 high with the button at 88.
    const bool withDays = recomputes(m_kind);
    setFixedSize(367, withDays ? 241 : 160);
    m_secim->tarihgrubu()->setVisible(withDays);
    m_raporcikarbuton->move(248, withDays ? 168 : 88);
    setWindowTitle(caption(m_kind));
    m_secim->tumpersonel()->setChecked(false);
    QDialog::showEvent(event);
}

void Tayrintiliraporform::done(int result)
{
    m_secim->forget();
    QDialog::done(result);
}

void Tayrintiliraporform::raporcikarbutonClick()
{
    runWindowJob(*this, m_messages, [this] { return ayrintilirapor(); });
}

bool Tayrintiliraporform::ayrintilirapor()
{
    // This stays empty when neither all personnel nor a chosen list is set, and it is dereferenced
    // only after check() passes.
    std::optional<QList<qlonglong>> personIds;
    if (m_secim->tumpersonel()->isChecked())
        personIds = m_run.everyone();
    else if (m_secim->chosen())
        personIds = m_secim->chosen()->ids;
    const QDate from = m_secim->tarihinden()->date();
    const QDate to = m_secim->tarihine()->date();
    if (!m_run.check(m_kind, personIds, from, to))
        return false;
    if (recomputes(m_kind)) {
        // Over before the preview, which must not stand over a disabled window.
        PersonProgress progress(m_hesapform, *this, QStringLiteral("Kesintiler Hesaplanıyor..."));
        m_run.compute(m_kind, *personIds, from, to, [&progress](int done, int total) { progress.step(done, total); });
    }
    m_qrapor->preview(m_kind, *personIds, from, to);
    return true;
}
