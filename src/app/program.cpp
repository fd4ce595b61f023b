#include "app/program.h"

#include "app/anaform.h"
#include "data/datalar.h"
#include "pass/passservice.h"
#include "terminal/hesapform.h"
#include "terminal/kapiayarform.h"
#include "terminal/terminalservice.h"

Program::Program(const QString &kurulumklasoru, Messages &messages, SerialLine &comPort, const Clock &clock,
                 QObject *parent)
    : QObject(parent)
    , m_anaform(std::make_unique<Tanaform>(kurulumklasoru, messages))
    , m_datalar(std::make_unique<Tdatalar>(m_anaform->ayardosyasi(), messages))
    // The terminal window reports to the progress window, so that one comes first.
    , m_hesapform(std::make_unique<Thesapform>(m_anaform.get()))
    , m_terminals(std::make_unique<TerminalService>(comPort, m_anaform->ayardosyasi(), *m_datalar, messages,
                                                    [this] { Q_EMIT finished(); }))
    , m_passService(std::make_unique<PassService>(*m_terminals, *m_datalar, clock))
    , m_kapiayarform(std::make_unique<Tkapiayarform>(*m_terminals, *m_datalar, messages, *m_hesapform, m_anaform.get()))
{
    m_anaform->attach(*m_datalar, *m_terminals);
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
    m_passService.reset();
    m_terminals.reset();
    m_datalar->baglanti().close();
    m_datalar.reset();
}
