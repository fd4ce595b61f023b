#pragma once

#include <QFile>
#include <QProcess>
#include <QTest>

// A MariaDB server of the test's own, in OWN_SERVER_DIR, for tests that stop
// and start it: stopping the shared one would fail the tests that run beside
// it. The test's target defines PRIVATE_MARIADB and OWN_SERVER_DIR.
namespace OwnServer {

// "start" or "stop"; a start keeps the port of the last one. arguments
// follow the folder, e.g. a start's "--tls" and its folder.
inline void run(const QString &command, const QStringList &arguments = {})
{
    QProcess script;
    script.setStandardInputFile(QProcess::nullDevice());
    script.start(QStringLiteral(PRIVATE_MARIADB), QStringList{command, QStringLiteral(OWN_SERVER_DIR)} + arguments);
    QVERIFY2(script.waitForFinished(120000) && script.exitCode() == 0, script.readAllStandardError().constData());
}

// Starts the server and points the test databases at it.
inline void startForTests(const QStringList &arguments = {})
{
    run(QStringLiteral("start"), arguments);
    qputenv("NIMBORA_TEST_DB_DIR", OWN_SERVER_DIR);
}

inline QString pid()
{
    QFile file(QStringLiteral(OWN_SERVER_DIR "/pid"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

} // namespace OwnServer
