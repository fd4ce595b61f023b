// Encrypted, verified connections: a server of the test's own serves each
// kind of certificate in turn, made here with the openssl command.

#include "adminrun.h"
#include "data/connectionsettings.h"
#include "data/datalar.h"
#include "data/doorconnection.h"
#include "data/inifile.h"
#include "data/serverwatch.h"
#include "deductions/resultwriter.h"
#include "ownserver.h"
#include "pdks/pdksconnection.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Password given to both accounts created in initTestCase, and put into the settings of any
// account other than root.
const QString password = QStringLiteral("jqx");
// Accounts the server admits only over TLS, and only with a certificate of
// the plant's authority.
const QString tlsAccount = QStringLiteral("sifreli");
// Account created with REQUIRE X509; tlsAccount above uses REQUIRE SSL.
const QString certificateAccount = QStringLiteral("sertifikali");

// Start of the refusal texts expected from ConnectionSettings::open; certificates checks that each
// failure begins with one of them, then host and port.
const QString notOffered = QStringLiteral("Sunucu şifreli bağlantı sunmuyor");
const QString otherAuthority = QStringLiteral("Sunucunun sertifikası güvenilen yetkiliyle imzalanmamış");
const QString otherName = QStringLiteral("Sunucunun sertifikası bu sunucunun adını taşımıyor");

// The session's cipher as the server sees it; empty for a session in clear.
QString serverCipher(const QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    // A failed query gives text in parentheses, so the result is never empty then and callers tell
    // it apart by its leading '('.
    if (!query.exec(QStringLiteral("show status like 'Ssl_cipher'")) || !query.next())
        return QStringLiteral("(unasked: %1)").arg(query.lastError().text());
    // Column 0 holds the variable's name and column 1 its value, empty when the session is not
    // encrypted.
    return query.value(1).toString();
}

} // namespace

class TestTls : public QObject
{
    Q_OBJECT

private:
    // Holds the authorities, certificates, keys and server folders for every case.
    QTemporaryDir m_files;
    // What the server serves: a certificate folder's name, "none" for no
    // TLS, empty while it is stopped.
    QString m_serving;

    QString file(const QString &name) const { return m_files.filePath(name); }

    static void openssl(const QStringList &arguments)
    {
        QProcess process;
        // Standard input is the null device, so openssl cannot sit waiting on a prompt.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral("openssl"), arguments);
        // A minute at most; on failure the message shows the command line and openssl's error
        // output.
        QVERIFY2(process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0,
                 qPrintable(arguments.join(u' ') + u'\n' + QString::fromLocal8Bit(process.readAllStandardError())));
    }

    // A key and a certificate for subject, signed by the authority named
    // (its .pem and .key in the test's folder), or signing itself when
    // authority is empty.
    void certificate(const QString &name, const QString &subject, const QString &authority,
                     const QString &extensions = {})
    {
        // A fresh P-256 key written without a passphrase (-nodes), so server and client can load
        // it unattended.
        const QStringList newKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                    QStringLiteral("-subj"), subject, QStringLiteral("-keyout"), file(name + ".key")};
        if (authority.isEmpty()) {
            // Self-signed and valid for two days; this form makes the two authorities.
            openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-days"),
                                QStringLiteral("2"), QStringLiteral("-out"), file(name + ".pem")}
                    + newKey);
            return;
        }
        // Otherwise a signing request is made and then signed with the authority's key and the
        // extensions file.
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-out"), file(name + ".csr")} + newKey);
        QFile extensionFile(file(name + ".ext"));
        QVERIFY(extensionFile.open(QIODevice::WriteOnly));
        // The extensions text, such as subjectAltName, goes into a file because x509 reads it
        // through -extfile.
        extensionFile.write(extensions.toUtf8() + '\n');
        extensionFile.close();
        // Shared across calls and incremented before use, so serials run 2, 3, 4 and none repeats.
        static int serial = 1;
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), file(name + ".csr"),
                 QStringLiteral("-CA"), file(authority + ".pem"), QStringLiteral("-CAkey"), file(authority + ".key"),
                 QStringLiteral("-set_serial"), QString::number(++serial), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), extensionFile.fileName(), QStringLiteral("-out"), file(name + ".pem")});
    }

    // A folder as private-mariadb --tls takes it: the server's certificate
    // and key, and the plant's authority for the certificates of clients.
    void serverFolder(const QString &name)
    {
        // Every folder carries the plant authority as ca.pem, so client certificates are checked
        // against it whichever server certificate is shown.
        QVERIFY(QDir(m_files.path()).mkdir(name));
        QVERIFY(QFile::copy(file("plant-ca.pem"), file(name + "/ca.pem")));
        QVERIFY(QFile::copy(file(name + ".pem"), file(name + "/server-cert.pem")));
        QVERIFY(QFile::copy(file(name + ".key"), file(name + "/server-key.pem")));
    }

    void serve(const QString &how)
    {
        // Cases that ask for what is already served reuse the running server without a restart.
        if (m_serving == how)
            return;
        // A running server is stopped first; m_serving is cleared here and set again only after
        // startForTests returns.
        if (!m_serving.isEmpty())
            OwnServer::run(QStringLiteral("stop"));
        m_serving.clear();
        // "none" starts the server with no arguments, without TLS; any other name passes --tls
        // with that certificate folder.
        OwnServer::startForTests(how == QLatin1String("none") ? QStringList()
                                                                : QStringList{QStringLiteral("--tls"), file(how)});
        m_serving = how;
    }

    // The test server's address with an account and the plant's authority.
    ConnectionSettings login(const QString &user, const QString &database = {}) const
    {
        ConnectionSettings settings = TestDatabase::server(database);
        // root keeps the test server's own credentials; every other account uses the shared
        // password.
        if (user != QLatin1String("root")) {
            settings.user = user;
            settings.password = password;
        }
        // ssl_ca is always set; cases that want no check clear it afterwards.
        settings.sslCa = file("plant-ca.pem");
        return settings;
    }

    // Opens a connection with settings; the failure, empty once open, and
    // the server's cipher for the session.
    static std::pair<QString, QString> connect(const ConnectionSettings &settings)
    {
        // first holds the failure text, second the server's cipher.
        std::pair<QString, QString> result;
        {
            // The inner scope ends the connection handle before removeDatabase, which expects no
            // copy of it still in use.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("tls-case"));
            settings.applyTo(connection);
            // The QSqlError that open returns is invalid on success.
            const QSqlError failure = settings.open(connection);
            result.first = failure.text();
            if (!failure.isValid())
                result.second = serverCipher(connection);
            else if (connection.isOpen())
                result.first += QStringLiteral(" (yet the connection is open)");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tls-case"));
        return result;
    }

    QString iniFor(const ConnectionSettings &settings, const QString &database)
    {
        // Written afresh on each call, with both sections pointing at the same server, account,
        // database and authority.
        QFile ini(file("nimbora.ini"));
        // It holds passwords: readable by its owner only, as the program's own.
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return {};
        // Only ssl_ca is written; ssl_cert and ssl_key are left out, so they take their empty
        // defaults.
        for (const char *section : {"login", "personelesitle"})
            ini.write(QStringLiteral("[%1]\nserver=%2\nport=%3\nuser=%4\npassword=%5\ndatabase=%6\nssl_ca=%7\n")
                          .arg(QLatin1String(section), settings.server)
                          .arg(settings.port)
                          .arg(settings.user, settings.password, database, settings.sslCa)
                          .toUtf8());
        // Empty when the file could not be opened or restricted to its owner.
        return ini.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Two authorities: the plant's, which the settings trust, and another whose certificates
        // must be refused.
        certificate(QStringLiteral("plant-ca"), QStringLiteral("/CN=Nimbora test plant authority"), {});
        certificate(QStringLiteral("other-ca"), QStringLiteral("/CN=Nimbora test other authority"), {});
        const QString loopback = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
        // Server certificates name the loopback address; wrongname names another host, so it fails
        // the name check even though the plant signed it.
        certificate(QStringLiteral("right"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("plant-ca"), loopback);
        certificate(QStringLiteral("foreign"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("other-ca"), loopback);
        certificate(QStringLiteral("wrongname"), QStringLiteral("/CN=db9.example.test"), QStringLiteral("plant-ca"),
                    QStringLiteral("subjectAltName=DNS:db9.example.test"));
        // Client certificate for the X509 account, limited to client authentication.
        certificate(QStringLiteral("client"), QStringLiteral("/CN=nimbora-hat-1"), QStringLiteral("plant-ca"),
                    QStringLiteral("extendedKeyUsage=clientAuth"));
        for (const char *name : {"right", "foreign", "wrongname"})
            serverFolder(QLatin1String(name));

        // The accounts are made as root while the server serves the right certificate.
        serve(QStringLiteral("right"));
        const ConnectionSettings root = TestDatabase::server();
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("tls-setup"));
        root.applyTo(connection);
        QVERIFY2(!root.open(connection).isValid(), qPrintable(connection.lastError().text()));
        QSqlQuery query(connection);
        // REQUIRE SSL admits any encrypted session; REQUIRE X509 also needs a client certificate
        // the server accepts.
        for (const auto &[account, requirement] : {std::pair{tlsAccount, "SSL"}, {certificateAccount, "X509"}}) {
            // The accounts exist for the loopback address only.
            const QString user = QStringLiteral("'%1'@'127.0.0.1'").arg(account);
            QVERIFY2(query.exec(QStringLiteral("create or replace user %1 identified by '%2' require %3")
                                    .arg(user, password, QLatin1String(requirement))),
                     qPrintable(query.lastError().text()));
            QVERIFY(query.exec(QStringLiteral("grant all on *.* to ") + user));
        }
        // Query, connection and handle are released in turn so removeDatabase finds no copy in
        // use.
        query = QSqlQuery();
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tls-setup"));
    }

    // Stops whichever server the last case left running.
    void cleanupTestCase() { OwnServer::run(QStringLiteral("stop")); }

    // With ssl_ca a connection is encrypted and the server's certificate
    // signed by that authority and issued to the host connected to;
    // without it, connections are as they always were.
    void certificates_data()
    {
        QTest::addColumn<QString>("serving");
        QTest::addColumn<bool>("withAuthority");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("encrypted");
        // In the order that restarts the server least.
        QTest::newRow("right authority") << "right" << true << QString() << true;
        // Without ssl_ca the session stays unencrypted even though the server offers TLS.
        QTest::newRow("no ssl_ca, server with TLS") << "right" << false << QString() << false;
        QTest::newRow("other authority") << "foreign" << true << otherAuthority << false;
        QTest::newRow("certificate for another name") << "wrongname" << true << otherName << false;
        // With ssl_ca set, a server without TLS is refused rather than used in clear.
        QTest::newRow("server without TLS") << "none" << true << notOffered << false;
        QTest::newRow("no ssl_ca, server without TLS") << "none" << false << QString() << false;
    }
    void certificates()
    {
        QFETCH(QString, serving);
        QFETCH(bool, withAuthority);
        QFETCH(QString, refusal);
        QFETCH(bool, encrypted);
        serve(serving);
        ConnectionSettings settings = login(QStringLiteral("root"));
        // Clearing the authority turns the check off for this row.
        if (!withAuthority)
            settings.sslCa.clear();
        const auto [failure, cipher] = connect(settings);
        if (refusal.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // An empty cipher means the session is unencrypted, so it must be empty exactly when
            // encrypted is false.
            QVERIFY2(cipher.isEmpty() != encrypted, qPrintable(cipher));
            return;
        }
        // The reason first, then where, then the library's own words.
        QVERIFY2(failure.startsWith(refusal + QStringLiteral(" (127.0.0.1:%1): ").arg(settings.port)),
                 qPrintable(failure));
    }

    void accountsThatRequireTls()
    {
        serve(QStringLiteral("right"));
        ConnectionSettings settings = login(tlsAccount);
        QCOMPARE(connect(settings).first, QString());
        settings.sslCa.clear();
        // Without ssl_ca the session is not encrypted and the server turns the TLS-only account
        // away.
        QVERIFY(connect(settings).first.contains(QStringLiteral("Access denied")));

        settings = login(certificateAccount);
        // TLS alone does not admit the X509 account until a plant-signed client certificate and
        // its key are given.
        QVERIFY(connect(settings).first.contains(QStringLiteral("Access denied")));
        settings.sslCert = file("client.pem");
        settings.sslKey = file("client.key");
        QCOMPARE(connect(settings).first, QString());
    }

    void anUnreadableFileIsNamed()
    {
        ConnectionSettings settings = login(QStringLiteral("root"));
        settings.sslCa = file("absent.pem");
        // The failure is exactly the fixed text naming ssl_ca, followed by the missing path.
        QCOMPARE(connect(settings).first, QStringLiteral("TLS dosyası okunamıyor (ssl_ca): ") + settings.sslCa);
        settings.sslCa = file("plant-ca.pem;x");
        // A path holding a semicolon gets its own refusal.
        QVERIFY(connect(settings).first.startsWith(QStringLiteral("TLS dosyasının yolu noktalı virgül")));
    }

    // Every connection of a section uses its TLS keys: each opens under an
    // account the server admits over TLS alone.
    void everyConnectionOfASectionIsEncrypted()
    {
        serve(QStringLiteral("right"));
        TestDatabase db;
        // The card row that ResultWriter updates further down.
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) values (1, '0000123456', 'Ayşe', 'Kaya')");
        const ConnectionSettings settings = login(tlsAccount, db.name());
        // Both sections point at the TLS-only account, so any connection that went without TLS
        // would be denied.
        const IniFile ini(iniFor(settings, db.name()));
        // ConnectionSettings::read must carry ssl_ca from the file into the settings.
        QCOMPARE(ConnectionSettings::read(ini, Settings::login).sslCa, settings.sslCa);

        ScriptedMessages messages;
        {
            // Each block's objects are destroyed at its end, before the next kind of connection is
            // tried.
            Tdatalar datalar(ini, messages);
            QVERIFY2(datalar.isReady(), qPrintable(messages.errors.join(u'\n')));
            QVERIFY(!serverCipher(datalar.baglanti()).isEmpty());
        }
        {
            DoorConnection door(ConnectionSettings::read(ini, Settings::login));
            QCOMPARE(door.open(), QString());
            QVERIFY(!serverCipher(door.baglanti()).isEmpty());
        }
        {
            ServerWatch watch(ConnectionSettings::read(ini, Settings::login));
            QString cipher;
            // The callback receives the watch's connection and returns the step that stores the
            // cipher; QTRY_VERIFY turns the event loop until that step has run.
            watch.run(
                [&cipher](QSqlDatabase &connection) {
                    const QString seen = serverCipher(connection);
                    return [&cipher, seen] { cipher = seen; };
                },
                this);
            QTRY_VERIFY(!cipher.isEmpty());
            // A leading '(' would be serverCipher's failure text, not a cipher.
            QVERIFY2(!cipher.startsWith(u'('), qPrintable(cipher));
            QVERIFY(watch.isAnswering());
        }
        {
            ResultWriter writer(ConnectionSettings::read(ini, Settings::login));
            ResultWriter::Person person;
            person.id = 1;
            person.kartno = QStringLiteral("0000123456");
            person.toplam.kesinti = 2.5;
            // The total deduction of 2.5 must reach the card row through the encrypted connection.
            writer.write({QDate(2026, 12, 1), QDate(2026, 12, 31), {person}});
            writer.finish();
            QCOMPARE(db.scalar("select toplamkesinti from personel_kartlari where id=1").toDouble(), 2.5);
        }
        {
            PdksConnection pdks;
            QVERIFY2(pdks.open(ini), qPrintable(pdks.lastError()));
            QVERIFY(!serverCipher(pdks.pdksbaglanti()).isEmpty());
        }
        // The command-line check-db, given the same ini, must also connect and exit with 0.
        const AdminRun checked = admin({QStringLiteral("check-db"), QStringLiteral("--ini"), file("nimbora.ini")});
        QVERIFY2(checked.exitCode == 0, qPrintable(checked.err));
    }

    // A server that TLS refuses is one that does not answer: the program
    // says why and tries again until it is served.
    void aRefusedServerIsTriedAgainUntilItServes()
    {
        // wrongname's certificate fails the name check, which the programs are expected to treat
        // like a server that does not answer.
        serve(QStringLiteral("wrongname"));
        const ConnectionSettings settings = login(tlsAccount);
        const IniFile ini(iniFor(settings, {}));

        ScriptedMessages messages;
        Tdatalar datalar(ini, messages);
        QVERIFY(!datalar.isReady());
        // Exactly one error message, starting with the name refusal.
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.constFirst().startsWith(otherName), qPrintable(messages.errors.constFirst()));

        DoorConnection door(settings);
        QVERIFY(door.open().startsWith(otherName));

        const AdminRun refused = admin({QStringLiteral("check-db"), QStringLiteral("--ini"), file("nimbora.ini")});
        // check-db exits with 1 and gives the reason on standard error.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(otherName), qPrintable(refused.err));

        ServerWatch watch(settings);
        // answeringChanged carries whether the server answers and, when it does not, the reason.
        QSignalSpy changes(&watch, &ServerWatch::answeringChanged);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        QVERIFY2(changes.at(0).at(1).toString().startsWith(otherName), qPrintable(changes.at(0).at(1).toString()));

        // Once the right certificate is served, the watch must report answering by itself within
        // ten seconds.
        serve(QStringLiteral("right"));
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 2, 10000);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        // The same DoorConnection that was refused now opens encrypted.
        QCOMPARE(door.open(), QString());
        QVERIFY(!serverCipher(door.baglanti()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
