// nimbora-admin: the administrator's command-line jobs over the same
// settings file and database as the application.

#include "data/connectionsettings.h"
#include "data/databasesetup.h"
#include "data/inifile.h"
#include "data/scriptrunner.h"
#include "data/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

struct Target
{
    ConnectionSettings settings;
    QString schema;
    QString demo;
    const QList<TableDef> *tables;
    QString sampleTable; // holds rows once demo data is in
};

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
    return QStringLiteral("%1@%2:%3/%4").arg(s.user, s.server).arg(s.port).arg(s.database);
}

int withConnection(const ConnectionSettings &settings, const std::function<int(QSqlDatabase &)> &job)
{
    int result = Failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("admin"));
        settings.applyTo(db);
        if (db.open())
            result = job(db);
        else
            err() << "Veritabanına bağlanılamadı (" << describe(settings) << "): " << db.lastError().text() << Qt::endl;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return result;
}

int initDb(const Target &t, bool demo)
{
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
        if (!query.exec(QStringLiteral("select count(*) from ") + t.sampleTable) || !query.next()) {
            err() << query.lastError().text() << Qt::endl;
            return int(Failure);
        }
        if (query.value(0).toLongLong() > 0) {
            out() << "Örnek veri yüklenmedi: veritabanı boş değil." << Qt::endl;
            return int(Success);
        }
        ScriptRunner runner(db);
        if (!runner.execute(DatabaseSetup::script(t.demo))) {
            err() << "Örnek veri yüklenemedi: " << runner.lastError().text() << Qt::endl;
            return int(Failure);
        }
        out() << "Örnek veri yüklendi." << Qt::endl;
        return int(Success);
    });
}

int checkDb(const Target &t)
{
    return withConnection(t.settings, [&](QSqlDatabase &db) {
        const QStringList missing = DatabaseSetup::missingColumns(db, *t.tables);
        if (missing.isEmpty()) {
            out() << "Tüm tablolar ve alanlar mevcut: " << describe(t.settings) << Qt::endl;
            return int(Success);
        }
        err() << "Eksik tablo ve alanlar (" << describe(t.settings) << "):" << Qt::endl;
        for (const QString &name : missing)
            err() << "  " << name << Qt::endl;
        return int(Failure);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nimbora-admin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Nimbora yönetim aracı.\n\n"
                       "Komutlar:\n"
                       "  init-db    veritabanını ve tablolarını ayarlardaki sunucuda oluşturur\n"
                       "  check-db   sistemin kullandığı her tablo ve alanın varlığını denetler\n"
                       "  settings   ayar dosyasının anahtarlarını (bölüm, anahtar, varsayılan, anlam) Markdown "
                       "tablosu olarak yazar"));
    parser.addHelpOption();
    const QCommandLineOption iniOption(QStringLiteral("ini"),
                                       QStringLiteral("Ayar dosyası (varsayılan: programın yanındaki nimbora.ini)."),
                                       QStringLiteral("path"));
    const QCommandLineOption pdksOption(
        QStringLiteral("pdks"), QStringLiteral("Sistemin veritabanı yerine PDKS veritabanı ([personelesitle])."));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("init-db: boş veritabanına örnek veri yükler."));
    parser.addOptions({iniOption, pdksOption, demoOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init-db, check-db veya settings"));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QStringList commands{QStringLiteral("init-db"), QStringLiteral("check-db"), QStringLiteral("settings")};
    if (args.size() != 1 || !commands.contains(command)) {
        err() << parser.helpText() << Qt::endl;
        return Usage;
    }
    if (command == QLatin1String("settings")) {
        out() << Settings::markdownTable() << Qt::flush;
        return Success;
    }
    const QString iniPath = parser.isSet(iniOption)
        ? parser.value(iniOption)
        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nimbora.ini"));
    const IniFile ini(iniPath);
    const Target t = target(ini, parser.isSet(pdksOption));
    if (command == QLatin1String("init-db"))
        return initDb(t, parser.isSet(demoOption));
    return checkDb(t);
}
