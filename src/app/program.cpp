#include "app/program.h"

#include "app/anaform.h"
#include "data/datalar.h"
#include "terminal/hesapform.h"
#include "terminal/kapiayarform.h"

Program::Program(const QString &kurulumklasoru, Messages &messages, SerialLine &comPort, const Clock &clock,
                 QObject *parent)
    : QObject(parent)
    , m_anaform(std::make_unique<Tanaform>(kurulumklasoru, messages))
    , m_datalar(std::make_unique<Tdatalar>(m_anaform->ayardosyasi(), messages))
    // The terminal window reports to the progress window, so that one comes first.
    , m_hesapform(std::make_unique<Thesapform>(m_anaform.get()))
    , m_kapiayarform(std::make_unique<Tkapiayarform>(comPort, m_anaform->ayardosyasi(), *m_datalar, messages, clock,
                                                     *m_hesapform, [this] { Q_EMIT finished(); },
                                                     m_anaform.get()))
{
    m_anaform->attach(*m_datalar, *m_kapiayarform);
    registerWindows();
    connect(m_anaform.get(), &Tanaform::exitConfirmed, this, [this] {
        releaseData();
        Q_EMIT finished();
    });
}

Program::~Program() = default;

void Program::registerWindows()
{
    CommandRegistry &commands = m_anaform->commands();
    commands.setOpener(Command::KapiAyarlari, [this] {
        if (m_kapiayarform)
            m_kapiayarform->exec();
    });
}

void Program::releaseData()
{
    if (!m_datalar)
        return;
    m_datalar->hesapsonuctable()->close();
    m_kapiayarform.reset();
    m_datalar->baglanti().close();
    m_datalar.reset();
}
