/*
 * Builds the application's objects so that each one exists before anything that needs it, then
 * sets the openers the main window's commands run. The card road starts at once when the database
 * is ready; otherwise a timer retries every two seconds until startLate succeeds. A doors-only PC
 * never makes the office, PDKS or deduction windows, and their commands are refused with a reason.
 * On any other PC those windows are made and their commands set. releaseData stops the road, drops
 * the windows that work on the data module, closes the connection and frees the module. It runs on
 * a confirmed exit and again in the destructor.
 */
#include "app/program.h"

#include "app/anaform.h"
#include "base/messages.h"
#include "base/runningerrors.h"
#include "data/connectionkeeper.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "deductions/ayrintiliraporform.h"
#include "deductions/degisiklikgecmisiform.h"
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
#include "tools/araclarform.h"

// Members are built in their declaration order in the header, which this list follows; moving a
// member there changes what its neighbours find already built.
Program::Program(const QString &kurulumklasoru, Messages &messages, CardRoad::LineFactory makeLine, const Clock &clock,
                 QObject *parent)
    : QObject(parent)
    , m_errors(std::make_unique<RunningErrors>())
    , m_anaform(std::make_unique<Tanaform>(kurulumklasoru, messages))
    , m_datalar(std::make_unique<Tdatalar>(m_anaform->ayardosyasi(), messages))
    // The terminal window reports to the progress window, so that one comes first.
    , m_hesapform(std::make_unique<Thesapform>(m_anaform.get()))
    , m_road(std::make_unique<CardRoad>(m_datalar->roadSettings(), messages, *m_errors, std::move(makeLine)))
    , m_kapiayarform(std::make_unique<Tkapiayarform>(*m_road, *m_datalar, messages, *m_hesapform, m_anaform.get()))
{
    m_anaform->attach(*m_datalar, *m_road);
    m_anaform->showErrors(*m_errors, clock);
    if (const QString exposed = m_anaform->ayardosyasi().exposure(); !exposed.isEmpty())
        m_errors->warnStanding(exposed);
    // A setting that gave way to its default stays in sight while the
    // program runs on the default.
    for (const QString &problem : m_datalar->settingProblems())
        m_errors->report(problem);
    // The windows' connection comes back on its own too; the doors' troubles
    // are the road's to tell.
    m_connectionKeeper = std::make_unique<ConnectionKeeper>(*m_datalar, nullptr);
    // The windows stand before the road takes its first read.
    if (!m_datalar->doorsOnly())
        registerOfficeWindows(messages, clock);
    // Runs after the office windows exist; with the database not ready it only arms the retry
    // timer and returns.
    startRoad(messages, clock);
    registerWindows();
    // registerPdks needs m_personelform, which only registerOfficeWindows makes, so it runs only
    // on the branch where that was called.
    if (m_datalar->doorsOnly()) {
        refuseOfficeCommands();
    } else {
        registerPdks(messages, clock);
        registerKesintiAktar(messages, clock);
    }
    // Günlük Durum is made on both kinds of PC.
    registerGunlukDurum(messages, clock);
    // Data is released before finished is emitted, so whoever handles the signal finds the road
    // stopped and the connection closed.
    connect(m_anaform.get(), &Tanaform::exitConfirmed, this, [this] {
        releaseData();
        Q_EMIT finished();
    });
}

Program::~Program()
{
    // After a confirmed exit m_datalar is already null, so this call only stops the road again.
    releaseData();
}

void Program::startRoad(Messages &messages, const Clock &clock)
{
    // A start without the database waits for it: the line starts, and a
    // journal left by a program that died during an outage is stored, once
    // it answers and the movement log is emptied.
    if (!m_datalar->isReady()) {
        // Retries every 2000 ms; the handler resets the timer once startLate succeeds, which ends
        // further attempts.
        m_lateStart = std::make_unique<QTimer>();
        m_lateStart->setInterval(2000);
        // messages and clock are captured by reference, so both must outlive the Program.
        connect(m_lateStart.get(), &QTimer::timeout, this, [this, &messages, &clock] {
            if (!m_datalar->startLate())
                return;
            m_lateStart.reset();
            // Calls startRoad again now that startLate has succeeded, then tells the main window
            // the database has arrived.
            startRoad(messages, clock);
            m_anaform->databaseArrived();
        });
        m_lateStart->start();
        return;
    }
    const int hat = m_datalar->roadSettings().hat;
    // Only a line number above 1 needs tables that know lines; without them nothing below runs and
    // the road never starts.
    if (hat > 1 && !tablesKnowLines(m_datalar->baglanti())) {
        messages.warning(QStringLiteral("UYARI"),
                         QStringLiteral("Veritabanı hatları tanımıyor; %1. hattın terminalleri başlatılmadı. "
                                        "`nimbora-admin init-db` ile veritabanını güncelleyin.")
                             .arg(hat));
        return;
    }
    connect(m_road.get(), &CardRoad::endRequested, this, &Program::finished);
    // A change in terminals reopens the terminal table, which MovementListModel watches to repaint
    // the terminal names.
    connect(m_road.get(), &CardRoad::terminalsChanged, m_datalar.get(), [this] { m_datalar->cihaztable()->open(); });
    m_road->start(passOnRoad(m_datalar->roadSettings(), clock, m_datalar.get()));
}

void Program::registerWindows()
{
    m_anaform->commands().setOpener(Command::KapiAyarlari, [this] {
        // Openers check their form because releaseData resets forms while commands may still be
        // run.
        if (m_kapiayarform)
            m_kapiayarform->exec();
    });
}

void Program::refuseOfficeCommands()
{
    const QString reason =
        QStringLiteral("Bu bilgisayar yalnız kapılara hizmet ediyor (ayarlar/yalnizkapi=1): kural, personel ve kesinti "
                       "pencereleri burada açılmaz.");
    CommandRegistry &commands = m_anaform->commands();
    // These twelve are exactly the commands whose openers the office, PDKS and deduction
    // registrations would set; KapiAyarlari and GunlukDurum stay usable.
    for (const Command command :
         {Command::PersonelIslemleri, Command::ParametreAyarlari, Command::ProgramAyarlari, Command::KesintiAktar,
          Command::PersonelEsitle, Command::Araclar, Command::GenelRapor, Command::AyrintiliRapor,
          Command::PersonelListesi, Command::SirketTanimlari, Command::DepartmanTanimlari, Command::BolumTanimlari})
        commands.refuse(command, reason);
}

void Program::registerOfficeWindows(Messages &messages, const Clock &clock)
{
    // The day window does not exist yet; the lambda reads m_gunform only when it runs.
    m_ayarlarform = std::make_unique<Tayarlarform>(
        *m_datalar, messages, clock,
        [this] {
            if (m_gunform)
                m_gunform->exec();
        },
        m_anaform.get());
    // Opened from the parameter window, so it stands over that one.
    m_gunform = std::make_unique<Tgunform>(*m_datalar, messages, m_ayarlarform.get());
    // The personnel window's "+" buttons open the code window.
    m_bolumform = std::make_unique<Tbolumform>(*m_datalar, messages, m_anaform.get());
    // Holds the code window by reference, so m_bolumform must exist first and must be dropped
    // after it.
    m_personelform = std::make_unique<Tpersonelform>(*m_datalar, messages, *m_bolumform, m_anaform.get());
    m_ayrintiliraporform =
        std::make_unique<Tayrintiliraporform>(*m_datalar, messages, clock, *m_hesapform, m_anaform.get());
    CommandRegistry &commands = m_anaform->commands();
    commands.setOpener(Command::ParametreAyarlari, [this] {
        if (m_ayarlarform)
            m_ayarlarform->exec();
    });
    commands.setOpener(Command::PersonelIslemleri, [this] {
        if (m_personelform)
            m_personelform->exec();
    });
    // Makes one opener per code table, each with its own copy of the table value.
    const auto codeTable = [this](CodeTable table) {
        return [this, table] {
            if (m_bolumform)
                m_bolumform->ShowCodeTable(table);
        };
    };
    commands.setOpener(Command::SirketTanimlari, codeTable(CodeTable::Sirket));
    commands.setOpener(Command::DepartmanTanimlari, codeTable(CodeTable::Departman));
    commands.setOpener(Command::BolumTanimlari, codeTable(CodeTable::Bolum));
    const auto report = [this](ReportKind kind) {
        return [this, kind] {
            if (m_ayrintiliraporform)
                m_ayrintiliraporform->open(kind);
        };
    };
    commands.setOpener(Command::AyrintiliRapor, report(ReportKind::Ayrintili));
    commands.setOpener(Command::GenelRapor, report(ReportKind::Genel));
    commands.setOpener(Command::PersonelListesi, report(ReportKind::PersonelListesi));
}

// The PDKS windows and the synchronisation share the one PDKS connection.
void Program::registerPdks(Messages &messages, const Clock &clock)
{
    // Made here, so the PDKS connection exists only on PCs that are not doors-only.
    m_pdks = std::make_unique<PdksConnection>();
    m_pdksayarform = std::make_unique<Tpdksayarform>(*m_pdks, m_anaform->ayardosyasi(), messages, m_anaform.get());
    CommandRegistry &commands = m_anaform->commands();
    // Checks m_datalar because releaseData frees it while this opener stays registered.
    const auto esitle = [this, &messages] {
        if (m_datalar)
            personelesitle(m_datalar->baglanti(), *m_datalar->personeltable(), *m_pdks, m_anaform->ayardosyasi(),
                           messages, *m_hesapform);
    };
    // The tools window runs other commands through the registry, so it reaches whatever opener or
    // refusal is set for them.
    m_araclarform = std::make_unique<Taraclarform>(
        Taraclarform::Actions{[this] { m_anaform->commands().run(Command::KesintiAktar); }, esitle,
                              [this] { m_anaform->commands().run(Command::ProgramAyarlari); },
                              [this] { m_degisiklikform->exec(); }},
        m_anaform.get());
    m_degisiklikform = std::make_unique<TdegisiklikGecmisiForm>(*m_datalar, messages, clock, m_araclarform.get());
    // m_pdksayarform and m_araclarform are never reset by releaseData, so these openers do not
    // check them.
    commands.setOpener(Command::ProgramAyarlari, [this] { m_pdksayarform->exec(); });
    commands.setOpener(Command::PersonelEsitle, esitle);
    commands.setOpener(Command::Araclar, [this] { m_araclarform->exec(); });
    // m_personelform exists here because registerPdks only runs when registerOfficeWindows did.
    m_personelform->setEsitle(esitle);
}

void Program::registerKesintiAktar(Messages &messages, const Clock &clock)
{
    // Uses the PDKS connection made in registerPdks, which must run first.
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
    m_gunlukdurumform = std::make_unique<Tgunlukdurumform>(*m_datalar, messages, *m_errors, clock, m_anaform.get());
    m_anaform->commands().setOpener(Command::GunlukDurum, [this] {
        if (!m_gunlukdurumform)
            return;
        // Modeless: a window that is already open is brought to the front and focused instead of
        // opening a second.
        m_gunlukdurumform->show();
        m_gunlukdurumform->raise();
        m_gunlukdurumform->activateWindow();
    });
}

void Program::releaseData()
{
    // The road writes on its own connection but tells the data module of
    // every read: it stops first.
    m_road->stop();
    if (!m_datalar)
        return;
    // Order matters: personelform goes before bolumform, which it holds by reference, and gunform
    // before ayarlarform, its parent window.
    m_gunlukdurumform.reset();
    m_kesintiaktarform.reset();
    m_ayrintiliraporform.reset();
    m_kapiayarform.reset();
    m_personelform.reset();
    m_bolumform.reset();
    m_gunform.reset();
    m_ayarlarform.reset();
    // The keeper, which brings the windows' connection back, is dropped before that connection is
    // closed.
    m_connectionKeeper.reset();
    m_datalar->baglanti().close();
    m_datalar.reset();
}
