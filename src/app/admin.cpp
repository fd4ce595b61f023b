// nimbora-admin: the administrator's command-line jobs over the same
// settings file and database as the application.

#include "base/filelocations.h"
#include "base/messages.h"
#include "data/changehistory.h"
#include "data/connectionsettings.h"
#include "data/databaseaccounts.h"
#include "data/databaseerror.h"
#include "data/databasesetup.h"
#include "data/inifile.h"
#include "data/jobconnection.h"
#include "data/quotedlist.h"
#include "data/scriptrunner.h"
#include "data/settings.h"
#include "deductions/report/qrapor.h"
#include "deductions/report/reportrun.h"
#include "pdks/kesintiaktarimi.h"
#include "pdks/pdksconnection.h"
#include "pdks/personelesitle.h"

#include <QCommandLineParser>
#include <QDate>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

// These are the process exit codes. Success means the job ran. Failure means the database, a file
// or a job step failed. Usage means the command line or standard input was wrong.
enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

QTextStream &out()
{
    // The stream is built on first use and shared by every caller. Output lines end with Qt::endl,
    // which also flushes them.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The next line of standard input without its line break; nothing at the
// end of the input. Values too secret for the command line, which every
// user of the machine may see, come this way.
std::optional<QString> inputLine()
{
    // The stream is static so that successive calls read on from where the last one stopped.
    // readAccounts takes two lines in a row, and a new stream per call could lose input that the
    // previous stream had already buffered.
    static QTextStream stream(stdin);
    QString line;
    if (!stream.readLineInto(&line))
        return std::nullopt;
    return line;
}

// This says which database a command works on and with which scripts. schema and demo are the
// script names passed to DatabaseSetup::script. tables is what checkDb compares the database
// against. sampleTable is counted to decide whether demo data may be loaded.
struct Target
{
    ConnectionSettings settings;
    QString schema;
    QString demo;
    const QList<TableDef> *tables;
    QString sampleTable; // holds rows once demo data is in
};

// With --pdks, the [personelesitle] connection settings and the PDKS scripts and tables are used;
// otherwise the login settings and the system tables. checkDb tells the two apart by the tables
// pointer, so it must keep pointing at what systemTables() returns.
Target target(const IniFile &ini, bool pdks)
{
    if (pdks)
        return {ConnectionSettings::read(ini, Settings::personelesitle), QStringLiteral("pdks-schema"),
                QStringLiteral("pdks-demo"), &pdksTables(), QStringLiteral("kodlar_bordro")};
    return {ConnectionSettings::read(ini, Settings::login), QStringLiteral("schema"), QStringLiteral("demo"),
            &systemTables(), QStringLiteral("grup")};
}

QString describe(const ConnectionSettings &s)
{
    // This gives user@server:port/database and leaves the password out, so the result can appear
    // in any message.
    return QStringLiteral("%1@%2:%3/%4").arg(s.user, s.server).arg(s.port).arg(s.database);
}

// The connection is registered under the fixed name "admin". The handle lives in an inner block so
// it is destroyed before removeDatabase runs, which Qt requires before removing a connection. The
// result is Failure when the connection does not open; otherwise it is whatever the job returns.
int withConnection(const ConnectionSettings &settings, const std::function<int(QSqlDatabase &)> &job)
{
    int result = Failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("admin"));
        settings.applyTo(db);
        // open reports failure as a QSqlError. An invalid error means the connection is open.
        if (const QSqlError failure = settings.open(db); !failure.isValid())
            result = job(db);
        else
            err() << "Veritabanına bağlanılamadı (" << describe(settings) << "): " << failure.text() << Qt::endl;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return result;
}

// The accounts the options name, with their passwords from standard input:
// one line each, the door account's first. False, with a message, when the
// options name none or a password is missing or empty.
struct AccountRequest
{
    DatabaseAccounts::Account door;
    DatabaseAccounts::Account office;
    // These are host names or patterns the accounts may connect from; main fills them from
    // --account-hosts, default "%,localhost".
    QStringList hosts;
};

bool readAccounts(AccountRequest &request)
{
    if (request.door.user.isEmpty() && request.office.user.isEmpty()) {
        err() << "--accounts ile --door-user ya da --office-user verilmeli." << Qt::endl;
        return false;
    }
    if (request.hosts.isEmpty()) {
        err() << "--account-hosts en az bir sunucu adı ya da deseni vermeli." << Qt::endl;
        return false;
    }
    // Door comes before office, matching the order of lines on standard input. An account with no
    // user name is skipped and uses up no line, so with only --office-user the first line is the
    // office password.
    for (DatabaseAccounts::Account *account : {&request.door, &request.office}) {
        if (account->user.isEmpty())
            continue;
        const std::optional<QString> password = inputLine();
        // The end of the input and an empty line are both refused, so no account is given an empty
        // password.
        if (!password || password->isEmpty()) {
            err() << "'" << account->user << "' hesabının parolası standart girdide bir satır olarak verilmeli."
                  << Qt::endl;
            return false;
        }
        account->password = *password;
    }
    return true;
}

int makeAccounts(const Target &t, const AccountRequest &request)
{
    return withConnection(t.settings, [&](QSqlDatabase &db) {
        // DatabaseAccounts::apply returns an empty text on success and a message otherwise. main
        // runs this only after initDb has succeeded.
        const QString failure = DatabaseAccounts::apply(db, request.door, request.office, request.hosts);
        if (!failure.isEmpty()) {
            err() << "Hesaplar hazırlanamadı: " << failure << Qt::endl;
            return int(Failure);
        }
        for (const DatabaseAccounts::Account *account : {&request.door, &request.office}) {
            if (!account->user.isEmpty())
                out() << "Hesap hazır: " << account->user << " (" << request.hosts.join(QStringLiteral(", ")) << ")"
                      << Qt::endl;
        }
        return int(Success);
    });
}

int initDb(const Target &t, bool demo)
{
    // The schema script is run against the target server. An empty failure text means the database
    // and its tables are in place.
    const QString failure = DatabaseSetup::createDatabase(t.settings, {DatabaseSetup::script(t.schema)});
    if (!failure.isEmpty()) {
        err() << "Veritabanı hazırlanamadı (" << describe(t.settings) << "): " << failure << Qt::endl;
        return Failure;
    }
    out() << "Tablolar hazır: " << describe(t.settings) << Qt::endl;
    if (!demo)
        return Success;
    return withConnection(t.settings, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // sampleTable is one of the fixed names from target(). The count decides whether demo rows
        // may be added.
        if (!query.exec(QStringLiteral("select count(*) from ") + t.sampleTable) || !query.next()) {
            err() << query.lastError().text() << Qt::endl;
            return int(Failure);
        }
        // A table that already has rows blocks the demo script. This way, running --demo again
        // never adds the sample rows twice, and the skip still counts as success.
        if (query.value(0).toLongLong() > 0) {
            out() << "Örnek veri yüklenmedi: veritabanı boş değil." << Qt::endl;
            return int(Success);
        }
        // The demo script runs on the same connection that did the count.
        ScriptRunner runner(db);
        if (!runner.execute(DatabaseSetup::script(t.demo))) {
            err() << "Örnek veri yüklenemedi: " << runner.lastError().text() << Qt::endl;
            return int(Failure);
        }
        out() << "Örnek veri yüklendi." << Qt::endl;
        return int(Success);
    });
}

// The settings file is checked too: passwords others may read are a fault
// of the installation like a missing table, and a value out of its range
// would make the program run on the default without anyone having chosen it.
int checkDb(const Target &t, const IniFile &ini)
{
    // The exposure message is printed, but the table check still runs, so a single run reports
    // every problem it finds.
    const QString exposed = ini.exposure();
    if (!exposed.isEmpty())
        err() << exposed << Qt::endl;
    const QStringList problems = Settings::problems(ini);
    for (const QString &problem : problems)
        err() << "Ayar dosyasında (" << ini.path() << "): " << problem << Qt::endl;
    const int tables = withConnection(t.settings, [&](QSqlDatabase &db) {
        QStringList missing = DatabaseSetup::missingColumns(db, *t.tables);
        // The read-number, history and rule-version checks apply only to the system database,
        // chosen by comparing the pointer.
        if (t.tables == &systemTables())
            missing << DatabaseSetup::missingReadNumbers(db) << DatabaseSetup::missingHistory(db)
                    << DatabaseSetup::missingRuleVersion(db);
        if (missing.isEmpty()) {
            out() << "Tüm tablolar ve alanlar mevcut: " << describe(t.settings) << Qt::endl;
            return int(Success);
        }
        err() << "Eksik tablo ve alanlar (" << describe(t.settings) << "):" << Qt::endl;
        for (const QString &name : missing)
            err() << "  " << name << Qt::endl;
        return int(Failure);
    });
    // Any settings-file problem makes the result Failure even when every table is present.
    // Otherwise the table check decides, and it also returns Failure when the connection does not
    // open.
    return exposed.isEmpty() && problems.isEmpty() ? tables : int(Failure);
}

// Writes one of the known settings, keeping the rest of the file as it is.
// The value "-" is read from standard input.
int set(IniFile &ini, const QString &section, const QString &key, QString value)
{
    const QList<Setting> &all = Settings::all();
    // Section and key are matched case-insensitively. The file is then written with the spelling
    // Settings::all gives, not with the spelling that was typed.
    const auto known = std::find_if(all.cbegin(), all.cend(), [&](const Setting &setting) {
        return setting.section.compare(section, Qt::CaseInsensitive) == 0
            && setting.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    if (known == all.cend()) {
        err() << "Bilinmeyen ayar: [" << section << "] " << key
              << ". Bilinen ayarları \"nimbora-admin settings\" listeler." << Qt::endl;
        return Usage;
    }
    // Only the exact value "-" reads standard input. An empty line read there becomes the value
    // and still has to pass refusal.
    if (value == QLatin1String("-")) {
        const std::optional<QString> line = inputLine();
        if (!line) {
            err() << "Değer standart girdide bir satır olarak verilmeli." << Qt::endl;
            return Usage;
        }
        value = *line;
    }
    // refusal returns a reason when the value does not suit the setting. In that case nothing is
    // written and the file stays as it was.
    if (const QString refused = Settings::refusal(*known, value); !refused.isEmpty()) {
        err() << refused << " Ayar yazılmadı." << Qt::endl;
        return Usage;
    }
    // Bad input returns Usage, but a file that cannot be written returns Failure, because then the
    // command itself was right.
    if (!ini.write(known->section.toString(), known->key.toString(), value)) {
        err() << "Ayar dosyası yazılamadı (" << ini.path() << "): " << ini.errorString() << Qt::endl;
        return Failure;
    }
    out() << "[" << known->section << "] " << known->key << " yazıldı: " << ini.path() << Qt::endl;
    return Success;
}

// The report run's messages, for a job without anyone to answer.
class StderrMessages : public Messages
{
public:
    void error(const QString &text) override { err() << text << Qt::endl; }
    void warning(const QString &, const QString &text) override { err() << text << Qt::endl; }
    void inform(const QString &, const QString &text) override { err() << text << Qt::endl; }
    bool question(const QString &, const QString &) override { return false; }
    bool confirm(const QString &, const QString &) override { return false; }
};

// Both report and transfer use this; transfer reads only from, to, all and cards. A date is null
// when its option was not given.
struct ReportRequest
{
    ReportKind kind = ReportKind::Ayrintili;
    QDate from;
    QDate to;
    bool all = false;
    QStringList cards;
    Tqrapor::Format format = Tqrapor::Csv;
    QString out;
};

// The ids of the persons holding cards; nothing, with a message, when a card
// is unknown. Throws DatabaseError.
std::optional<QList<qlonglong>> cardIds(const QSqlDatabase &connection, const QStringList &cards)
{
    QSqlQuery query(connection);
    // quotedList builds the parenthesised list of card numbers with the driver's own quoting.
    // Callers pass a non-empty list only.
    execOrThrow(query,
                QStringLiteral("select id, kartno from personel_kartlari where kartno in ")
                    + quotedList(*connection.driver(), cards));
    QList<qlonglong> ids;
    QStringList unknown = cards;
    while (query.next()) {
        ids << query.value(0).toLongLong();
        // Each card number found is struck from the list, removing duplicates too. For example,
        // with cards A,B,A and only A registered, B is left over and the result is empty.
        unknown.removeAll(query.value(1).toString());
    }
    if (!unknown.isEmpty()) {
        err() << "Kayıtlı olmayan kart numarası: " << unknown.join(QStringLiteral(", ")) << Qt::endl;
        return std::nullopt;
    }
    return ids;
}

int report(const IniFile &ini, const ReportRequest &request)
{
    StderrMessages messages;
    const JobConnection job(ini, messages);
    if (!job.isReady())
        return Failure;
    const ReportRun run(job.baglanti(), DeductionRun::of(job.settings().road), messages);
    try {
        std::optional<QList<qlonglong>> personIds;
        if (request.all) {
            // With neither --all nor --cards, personIds stays empty. It is left to run.check to
            // refuse it.
            personIds = run.everyone();
        } else if (!request.cards.isEmpty()) {
            personIds = cardIds(job.baglanti(), request.cards);
            if (!personIds)
                return Failure;
        }
        if (!run.check(request.kind, personIds, request.from, request.to)) {
            // check only returns false, so an inverted range gets its own message here. Other
            // refusals are left to the run's own messages.
            if (request.from > request.to)
                err() << "Bitiş tarihi başlangıç tarihinden önce." << Qt::endl;
            return Failure;
        }
        // The deductions are recomputed before the report opens, so the report reads figures
        // computed for exactly these persons and days. This step, and the dereference of
        // personIds, rely on check having refused a missing selection.
        run.compute(request.kind, *personIds, request.from, request.to);
        Tqrapor qrapor(job.baglanti(), messages);
        qrapor.open(request.kind, *personIds, request.from, request.to);
        if (!qrapor.exportTo(request.out, request.format)) {
            err() << "Rapor '" << request.out << "' dosyasına yazılamadı." << Qt::endl;
            return Failure;
        }
    } catch (const DatabaseError &error) {
        err() << error.text() << Qt::endl;
        return Failure;
    }
    return Success;
}

// The synchronisation from PDKS, as the windows run it, with its messages
// on standard error.
int sync(const IniFile &ini)
{
    StderrMessages messages;
    const JobConnection job(ini, messages);
    if (!job.isReady())
        return Failure;
    PdksConnection pdks;
    // PersonelEsitle gets both connections and the settings file, and its run() result becomes the
    // exit code.
    return PersonelEsitle(job.baglanti(), pdks, ini, messages).run() ? Success : Failure;
}

// The transfer window's run over the persons and days of the request, its
// messages on standard error.
int transfer(const IniFile &ini, const ReportRequest &request)
{
    StderrMessages messages;
    const JobConnection job(ini, messages);
    if (!job.isReady())
        return Failure;
    PdksConnection pdks;
    const KesintiAktarimi aktarim(job.baglanti(), DeductionRun::of(job.settings().road), pdks, ini, messages);
    try {
        std::optional<KesintiAktarimi::Selection> selection;
        if (request.all) {
            selection = aktarim.everyone();
        } else if (!request.cards.isEmpty()) {
            const std::optional<QList<qlonglong>> personIds = cardIds(job.baglanti(), request.cards);
            if (!personIds)
                return Failure;
            // The selection carries the ids together with the card numbers as they were typed.
            selection = KesintiAktarimi::Selection{*personIds, request.cards};
        }
        const std::optional<KesintiAktarimi::Plan> plan = aktarim.check(selection, request.from, request.to);
        if (!plan) {
            if (request.from > request.to)
                err() << "Bitiş tarihi başlangıç tarihinden önce." << Qt::endl;
            return Failure;
        }
        // The steps run in the order check, compute, write, announce. write takes the plan that
        // check returned for this same selection and range.
        aktarim.compute(*selection, request.from, request.to, {});
        aktarim.write(*selection, *plan);
        aktarim.announce();
    } catch (const DatabaseError &error) {
        err() << error.text() << Qt::endl;
        return Failure;
    }
    return Success;
}

// The days and persons of a report or a transfer; a message and false when
// the options do not make them. A missing day or person is left to the
// run's own checks.
bool readChoice(const QCommandLineParser &parser, ReportRequest &request)
{
    for (const auto &[name, day] :
         {std::pair{QStringLiteral("from"), &request.from}, std::pair{QStringLiteral("to"), &request.to}}) {
        // Both dates are parsed the same way. An empty option gives a null date, which is allowed
        // here. A text that is not a valid ISO date, such as one with month 13, is refused.
        const QString text = parser.value(name);
        *day = QDate::fromString(text, Qt::ISODate);
        if (!text.isEmpty() && !day->isValid()) {
            err() << "--" << name << " YYYY-AA-GG biçiminde bir tarih olmalı: " << text << Qt::endl;
            return false;
        }
    }
    request.all = parser.isSet(QStringLiteral("all"));
    if (request.all && parser.isSet(QStringLiteral("cards"))) {
        err() << "--all ile --cards birlikte verilemez." << Qt::endl;
        return false;
    }
    // Empty parts are skipped, so "A,,B," gives A and B. Parts are not trimmed, so " B" keeps its
    // space.
    request.cards = parser.value(QStringLiteral("cards")).split(u',', Qt::SkipEmptyParts);
    return true;
}

// The report options as a request; a message and nothing when they do not
// make one.
std::optional<ReportRequest> reportRequest(const QCommandLineParser &parser)
{
    static const QMap<QString, Tqrapor::Format> formats{{QStringLiteral("pdf"), Tqrapor::Pdf},
                                                        {QStringLiteral("csv"), Tqrapor::Csv},
                                                        {QStringLiteral("txt"), Tqrapor::Text},
                                                        {QStringLiteral("html"), Tqrapor::Html},
                                                        {QStringLiteral("xlsx"), Tqrapor::Xlsx}};
    ReportRequest request;
    const QString mode = parser.value(QStringLiteral("mode"));
    static const QMap<QString, ReportKind> modes{{QStringLiteral("1"), ReportKind::Ayrintili},
                                                 {QStringLiteral("2"), ReportKind::Genel},
                                                 {QStringLiteral("3"), ReportKind::PersonelListesi}};
    // mode is trimmed, so " 2" is accepted. Anything other than 1, 2 or 3 is refused before the
    // other options are looked at.
    if (!modes.contains(mode.trimmed())) {
        err() << "--mode 1, 2 veya 3 olmalı." << Qt::endl;
        return std::nullopt;
    }
    request.kind = modes.value(mode.trimmed());
    if (!readChoice(parser, request))
        return std::nullopt;
    // The format is lower-cased, so PDF and pdf both match.
    const QString format = parser.value(QStringLiteral("format")).toLower();
    if (!formats.contains(format)) {
        err() << "--format pdf, csv, txt, html veya xlsx olmalı." << Qt::endl;
        return std::nullopt;
    }
    request.format = formats.value(format);
    request.out = parser.value(QStringLiteral("out"));
    if (request.out.isEmpty()) {
        err() << "--out ile raporun yazılacağı dosya verilmeli." << Qt::endl;
        return std::nullopt;
    }
    return request;
}

// The change history of the days, newest first, one change a line with
// its fields separated by tabs; a tab or a line break inside a value would
// split it, and becomes a space.
int history(const IniFile &ini, const QCommandLineParser &parser)
{
    ChangeHistory::Filter filter;
    for (const auto &[name, day] :
         {std::pair{QStringLiteral("from"), &filter.from}, std::pair{QStringLiteral("to"), &filter.to}}) {
        const QString text = parser.value(name);
        *day = QDate::fromString(text, Qt::ISODate);
        // Unlike readChoice, history needs both dates. An empty --from or --to is refused here.
        if (!day->isValid()) {
            err() << "--" << name << " YYYY-AA-GG biçiminde bir tarih olmalı: " << text << Qt::endl;
            return Failure;
        }
    }
    // The range is checked before any connection is opened, so a wrong range costs no database
    // work.
    if (filter.from > filter.to) {
        err() << "Bitiş tarihi başlangıç tarihinden önce." << Qt::endl;
        return Failure;
    }
    filter.cards = parser.value(QStringLiteral("cards")).split(u',', Qt::SkipEmptyParts);
    StderrMessages messages;
    const JobConnection job(ini, messages);
    if (!job.isReady())
        return Failure;
    try {
        // The header goes out before any row is read. When reading throws, the header has already
        // been printed and the result is Failure.
        out() << "Zaman\tTablo\tSatır\tKart No\tAdı Soyadı\tAlan\tEski Değer\tYeni Değer\tHesap\tKullanıcı\tPC\tProgram"
              << Qt::endl;
        for (const ChangeHistory::Change &c : ChangeHistory::read(job.baglanti(), filter)) {
            // Every field is turned to text, tabs and line breaks inside it become spaces, and the
            // fields are joined by tabs.
            out() << QStringList{c.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 c.table,
                                 QString::number(c.rowId),
                                 c.kartno,
                                 c.name,
                                 c.column,
                                 c.oldValue,
                                 c.newValue,
                                 c.account,
                                 c.user,
                                 c.pc,
                                 c.program}
                         .replaceInStrings(QRegularExpression(QStringLiteral("[\t\r\n]")), QStringLiteral(" "))
                         .join(u'\t')
                  << Qt::endl;
        }
    } catch (const DatabaseError &error) {
        err() << error.text() << Qt::endl;
        return Failure;
    }
    return Success;
}

} // namespace

int main(int argc, char *argv[])
{
    // The report's PDF is painted with fonts, which needs a platform even
    // where there is no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication rather than QCoreApplication, so that fonts are available for painting the
    // PDF.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nimbora-admin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Nimbora yönetim aracı.\n\n"
        "Komutlar:\n"
        "  init-db    veritabanını ve tablolarını ayarlardaki sunucuda oluşturur\n"
        "             init-db --accounts --door-user AD --office-user AD: kapı ve ofis hesaplarını "
        "oluşturur ya da günceller; parolalar standart girdiden, her biri bir satır, önce kapı hesabınınki\n"
        "  check-db   sistemin kullandığı her tablo ve alanın varlığını denetler\n"
        "  settings   ayar dosyasının anahtarlarını (bölüm, anahtar, varsayılan, anlam) Markdown "
        "tablosu olarak yazar\n"
        "  report     rapor penceresinin yaptığını yapar: seçilen personelin kesintilerini tarihler "
        "arasında yeniden hesaplar ve raporu dosyaya yazar\n"
        "             report --mode 1|2|3 --from YYYY-AA-GG --to YYYY-AA-GG (--all | --cards LİSTE) "
        "--format pdf|csv|txt|html|xlsx --out DOSYA\n"
        "  transfer   aktarım penceresinin yaptığını yapar: seçilen personelin kesintilerini tarihler "
        "arasında yeniden hesaplar ve PDKS'ye aktarır\n"
        "             transfer --from YYYY-AA-GG --to YYYY-AA-GG (--all | --cards LİSTE)\n"
        "  history    ücreti etkileyen değişikliklerin geçmişini yazar, en yenisi önce\n"
        "             history --from YYYY-AA-GG --to YYYY-AA-GG [--cards LİSTE]\n"
        "  sync       PDKS'deki kart numarası sistemde olmayan personeli sisteme ekler\n"
        "  set        ayar dosyasına bir ayar yazar, dosyanın geri kalanını olduğu gibi bırakır\n"
        "             set BÖLÜM ANAHTAR DEĞER; DEĞER - ise standart girdiden bir satır okunur "
        "(parolalar için: komut satırını makinedeki herkes görür)"));
    parser.addHelpOption();
    const QCommandLineOption iniOption(
        QStringLiteral("ini"),
        QStringLiteral("Ayar dosyası (varsayılan: programın yanındaki nimbora.ini, o yoksa "
                       "~/.config/nimbora/nimbora.ini)."),
        QStringLiteral("path"));
    const QCommandLineOption pdksOption(
        QStringLiteral("pdks"), QStringLiteral("Sistemin veritabanı yerine PDKS veritabanı ([personelesitle])."));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("init-db: boş veritabanına örnek veri yükler."));
    const QCommandLineOption accountsOption(
        QStringLiteral("accounts"), QStringLiteral("init-db: kapı ve ofis hesaplarını oluşturur ya da günceller."));
    const QCommandLineOption doorUserOption(
        QStringLiteral("door-user"), QStringLiteral("init-db --accounts: kapı hesabının adı."), QStringLiteral("name"));
    const QCommandLineOption officeUserOption(QStringLiteral("office-user"),
                                              QStringLiteral("init-db --accounts: ofis hesabının adı."),
                                              QStringLiteral("name"));
    // The default lets the accounts connect from any host ("%") and from localhost.
    const QCommandLineOption accountHostsOption(
        QStringLiteral("account-hosts"),
        QStringLiteral("init-db --accounts: hesapların bağlanabileceği sunucular, virgülle ayrılmış (varsayılan: "
                       "%,localhost)."),
        QStringLiteral("list"), QStringLiteral("%,localhost"));
    parser.addOptions(
        {iniOption, pdksOption, demoOption, accountsOption, doorUserOption, officeUserOption, accountHostsOption});
    parser.addOptions({
        {QStringLiteral("mode"),
         QStringLiteral("report: 1 ayrıntılı kesinti raporu, 2 genel bazda kesinti raporu, 3 personel listesi."),
         QStringLiteral("1|2|3")},
        {QStringLiteral("from"), QStringLiteral("report, transfer, history: ilk gün."), QStringLiteral("YYYY-AA-GG")},
        {QStringLiteral("to"), QStringLiteral("report, transfer, history: son gün."), QStringLiteral("YYYY-AA-GG")},
        {QStringLiteral("all"), QStringLiteral("report, transfer: tüm personel.")},
        {QStringLiteral("cards"),
         QStringLiteral("report, transfer, history: virgülle ayrılmış kart numaraları, kayıtlı oldukları gibi."),
         QStringLiteral("list")},
        {QStringLiteral("format"), QStringLiteral("report: dosya biçimi."), QStringLiteral("pdf|csv|txt|html|xlsx")},
        {QStringLiteral("out"), QStringLiteral("report: raporun yazılacağı dosya."), QStringLiteral("path")},
    });
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("init-db, check-db, settings, report, transfer, history, sync veya set"));
    // process() itself prints help or an error and ends the program for --help or an unknown
    // option.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    // Each command with the number of words it takes, its own name included.
    const QMap<QString, qsizetype> commands{{QStringLiteral("init-db"), 1},  {QStringLiteral("check-db"), 1},
                                            {QStringLiteral("settings"), 1}, {QStringLiteral("report"), 1},
                                            {QStringLiteral("transfer"), 1}, {QStringLiteral("sync"), 1},
                                            {QStringLiteral("set"), 4},      {QStringLiteral("history"), 1}};
    // An unknown or missing command, or the wrong number of words, prints the help and returns
    // Usage. For example, "set" must be followed by exactly SECTION KEY VALUE.
    if (!commands.contains(command) || args.size() != commands.value(command)) {
        err() << parser.helpText() << Qt::endl;
        return Usage;
    }
    // settings needs no settings file, so it is answered before the file is located.
    if (command == QLatin1String("settings")) {
        out() << Settings::markdownTable() << Qt::flush;
        return Success;
    }
    // --ini wins. Otherwise FileLocations picks the file, starting from the program's directory.
    IniFile ini(parser.isSet(iniOption) ? parser.value(iniOption)
                                        : FileLocations::settingsFile(QCoreApplication::applicationDirPath()));
    if (command == QLatin1String("set"))
        return set(ini, args.at(1), args.at(2), args.at(3));
    if (command == QLatin1String("report")) {
        const std::optional<ReportRequest> request = reportRequest(parser);
        return request ? report(ini, *request) : int(Usage);
    }
    if (command == QLatin1String("transfer")) {
        ReportRequest request;
        return readChoice(parser, request) ? transfer(ini, request) : int(Usage);
    }
    if (command == QLatin1String("sync"))
        return sync(ini);
    if (command == QLatin1String("history"))
        return history(ini, parser);
    // From here on only init-db and check-db remain, and only they use --pdks.
    const Target t = target(ini, parser.isSet(pdksOption));
    if (command == QLatin1String("init-db")) {
        if (!parser.isSet(accountsOption))
            return initDb(t, parser.isSet(demoOption));
        // The accounts belong to the system database, so they are refused together with --pdks.
        if (parser.isSet(pdksOption)) {
            err() << "--accounts sistemin veritabanı içindir, --pdks ile verilemez." << Qt::endl;
            return Usage;
        }
        AccountRequest request{{parser.value(doorUserOption), {}},
                               {parser.value(officeUserOption), {}},
                               parser.value(accountHostsOption).split(u',', Qt::SkipEmptyParts)};
        // Host names are trimmed, and those left blank are dropped, so "% , ,localhost" gives %
        // and localhost. readAccounts then refuses a list left empty.
        for (QString &host : request.hosts)
            host = host.trimmed();
        request.hosts.removeAll(QString());
        // Passwords are read before the database is touched, so a missing password changes
        // nothing.
        if (!readAccounts(request))
            return Usage;
        const int tables = initDb(t, parser.isSet(demoOption));
        // Accounts are created only after the tables are ready. Otherwise initDb's own exit code
        // is returned.
        return tables == Success ? makeAccounts(t, request) : tables;
    }
    // Only check-db is left.
    return checkDb(t, ini);
}
