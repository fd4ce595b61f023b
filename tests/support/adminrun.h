#pragma once

#include <QProcess>
#include <QStringList>

// One run of the administrator's tool (ADMIN_PATH, defined by the test's
// build) with its exit code and what it wrote.
struct AdminRun
{
    int exitCode;
    QString out;
    QString err;
};

// input is the tool's standard input, closed after it.
inline AdminRun admin(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(ADMIN_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("nimbora-admin did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
