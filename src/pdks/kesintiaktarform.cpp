/*
 * A dialog that sends personnel deductions to PDKS: PersonsAndDays picks the persons and dates,
 * and the start button hands the transfer to runWindowJob. KesintiAktarimi checks the choice
 * first, then computes and writes under a progress display, and announces the result last.
 */
#include "pdks/kesintiaktarform.h"

#include "data/datalar.h"
#include "personnel/personsanddays.h"
#include "terminal/hesapform.h"
#include "widgets/datebox.h"
#include "widgets/windowjob.h"

#include <QCheckBox>
#include <QPushButton>

Tkesintiaktarform::Tkesintiaktarform(Tdatalar &datalar, PdksConnection &pdks, const IniFile &ayardosyasi,
                                     Messages &messages, const Clock &clock, Thesapform &hesapform, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_hesapform(hesapform)
    , m_aktarim(datalar.baglanti(), DeductionRun::of(datalar.roadSettings()), pdks, ayardosyasi, messages)
{
    setWindowTitle(QStringLiteral("Kesintileri PDKS'ye Aktar"));
    setFixedSize(367, 241);
    m_secim = new PersonsAndDays(datalar, clock, QStringLiteral("Kesintilerini Aktarmak İstediğiniz Personeli Seçin"),
                                 QStringLiteral("Kesintilerini Aktarmak İstediğiniz Tarihler Arasını Seçin"), this);

    m_BitBtn3 = new QPushButton(QStringLiteral("Aktarımı Başlat"), this);
    m_BitBtn3->setGeometry(224, 168, 135, 29);

    connect(m_BitBtn3, &QPushButton::clicked, this, &Tkesintiaktarform::BitBtn3Click);
}

void Tkesintiaktarform::BitBtn3Click()
{
    runWindowJob(*this, m_messages, [this] { return ayrintilirapor(); });
}

bool Tkesintiaktarform::ayrintilirapor()
{
    // The all-personnel box takes precedence over a chosen list; with neither, selection stays
    // empty and goes to check as it is.
    std::optional<KesintiAktarimi::Selection> selection;
    if (m_secim->tumpersonel()->isChecked())
        selection = m_aktarim.everyone();
    else if (const std::optional<PersonsAndDays::Chosen> &chosen = m_secim->chosen())
        selection = KesintiAktarimi::Selection{chosen->ids, chosen->cardNos};
    const QDate from = m_secim->tarihinden()->date();
    const QDate to = m_secim->tarihine()->date();
    // Nothing is computed or written unless check returns a plan.
    const std::optional<KesintiAktarimi::Plan> plan = m_aktarim.check(selection, from, to);
    if (!plan)
        return false;
    {
        PersonProgress progress(m_hesapform, *this, QStringLiteral("Kesintiler Aktarılıyor..."));
        m_aktarim.compute(*selection, from, to, [&progress](int done, int total) { progress.step(done, total); });
        m_aktarim.write(*selection, *plan);
    }
    m_aktarim.announce();
    return true;
}
