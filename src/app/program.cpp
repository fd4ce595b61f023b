#include "app/program.h"

#include "app/anaform.h"
#include "data/connectionkeeper.h"
#include "data/datalar.h"
#include "deductions/ayrintiliraporform.h"
#include "deductions/gunlukdurumform.h"
#include "pass/passservice.h"
#include "pdks/esitlemepenceresi.h"
#include "pdks/kesintiaktarform.h"
#include "pdks/pdksayarform.h"
#include "pdks/pdksconnection.h"
#include "personnel/bolumform.h"
#include "personnel/cardpage.h"
#include "personnel/personelform.h"
#include "rules/ayarlarform.h"
#include "rules/gunform.h"
#include "terminal/hesapform.h"
#include "terminal/kapiayarform.h"
#include "terminal/terminalservice.h"
#include "tools/araclarform.h"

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
    , m_ayarlarform(std::make_unique<Tayarlarform>(
          *m_datalar, messages, clock,
          [this] {
              if (m_gunform)
                  m_gunform->exec();
          },
          m_anaform.get()))
    // Opened from the parameter window, so it stands over that one.
    , m_gunform(std::make_unique<Tgunform>(*m_datalar, messages, m_ayarlarform.get()))
    // The personnel window's "+" buttons open the code window.
    , m_bolumform(std::make_unique<Tbolumform>(*m_datalar, messages, m_anaform.get()))
    , m_personelform(std::make_unique<Tpersonelform>(*m_datalar, messages, *m_bolumform, m_anaform.get()))
    , m_ayrintiliraporform(
          std::make_unique<Tayrintiliraporform>(*m_datalar, messages, clock, *m_hesapform, m_anaform.get()))
{
    m_anaform->attach(*m_datalar, *m_terminals);
    m_anaform->showErrors(m_terminals->errors(), clock);
    m_connectionKeeper = std::make_unique<ConnectionKeeper>(*m_datalar, m_terminals->errors());
    registerWindows();
    registerPdks(messages);
    registerKesintiAktar(messages, clock);
    registerGunlukDurum(messages, clock);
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
    commands.setOpener(Command::ParametreAyarlari, [this] {
        if (m_ayarlarform)
            m_ayarlarform->exec();
    });
    commands.setOpener(Command::PersonelIslemleri, [this] {
        if (m_personelform)
            m_personelform->exec();
    });
    const auto codeTable = [this](CodeTable table) {
        return [this, table] {
            if (m_bolumform)
                m_bolumform->ShowCodeTable(table);
        };
    };
    commands.setOpener(Command::SirketTanimlari, codeTable(CodeTable::Sirket));
    commands.setOpener(Command::DepartmanTanimlari, codeTable(CodeTable::Departman));
    commands.setOpener(Command::BolumTanimlari, codeTable(CodeTable::Bolum));
    // The commands' preparations have set raportipi, which the window reads
    // as it opens.
    for (const Command report : {Command::GenelRapor, Command::AyrintiliRapor, Command::PersonelListesi})
        commands.setOpener(report, [this] {
            if (m_ayrintiliraporform)
                m_ayrintiliraporform->exec();
        });
}

// The PDKS windows and the synchronisation share the one PDKS connection.
void Program::registerPdks(Messages &messages)
{
    m_pdks = std::make_unique<PdksConnection>();
    m_pdksayarform = std::make_unique<Tpdksayarform>(*m_pdks, m_anaform->ayardosyasi(), messages, m_anaform.get());
    CommandRegistry &commands = m_anaform->commands();
    const auto esitle = [this, &messages] {
        if (m_datalar)
            personelesitle(*m_datalar, *m_pdks, m_anaform->ayardosyasi(), messages, *m_hesapform);
    };
    m_araclarform = std::make_unique<Taraclarform>(
        Taraclarform::Actions{[this] { m_anaform->commands().run(Command::KesintiAktar); }, esitle,
                              [this] { m_anaform->commands().run(Command::ProgramAyarlari); }},
        m_anaform.get());
    commands.setOpener(Command::ProgramAyarlari, [this] { m_pdksayarform->exec(); });
    commands.setOpener(Command::PersonelEsitle, esitle);
    commands.setOpener(Command::Araclar, [this] { m_araclarform->exec(); });
    m_personelform->card()->setEsitle(esitle);
}

void Program::registerKesintiAktar(Messages &messages, const Clock &clock)
{
    m_kesintiaktarform = std::make_unique<Tkesintiaktarform>(*m_datalar, *m_pdks, m_anaform->ayardosyasi(), messages,
                                                             clock, *m_hesapform, m_anaform.get());
    m_anaform->commands().setOpener(Command::KesintiAktar, [this] {
        if (m_kesintiaktarform)
            m_kesintiaktarform->exec();
    });
}

// The day's state stands beside the main window, not over it.
void Program::registerGunlukDurum(Messages &messages, const Clock &clock)
{
    m_gunlukdurumform =
        std::make_unique<Tgunlukdurumform>(*m_datalar, messages, m_terminals->errors(), clock, m_anaform.get());
    m_anaform->commands().setOpener(Command::GunlukDurum, [this] {
        if (!m_gunlukdurumform)
            return;
        m_gunlukdurumform->show();
        m_gunlukdurumform->raise();
        m_gunlukdurumform->activateWindow();
    });
}

void Program::releaseData()
{
    if (!m_datalar)
        return;
    m_datalar->hesapsonuctable()->close();
    m_gunlukdurumform.reset();
    m_kesintiaktarform.reset();
    m_ayrintiliraporform.reset();
    m_kapiayarform.reset();
    m_personelform.reset();
    m_bolumform.reset();
    m_gunform.reset();
    m_ayarlarform.reset();
    m_passService.reset();
    m_connectionKeeper.reset();
    m_terminals.reset();
    m_datalar->baglanti().close();
    m_datalar.reset();
}
