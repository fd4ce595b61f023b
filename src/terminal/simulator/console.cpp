/*
 * Writes lines as UTF-8 and flushes each at once, so a script reading a pipe sees it; log lines on
 * standard error get a time stamp.
 */
#include "terminal/simulator/console.h"

#include <QTime>

#include <cstdio>

namespace {
void writeLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

void printLine(const QString &line)
{
    writeLine(stdout, line);
}

void logLine(const QString &line)
{
    writeLine(stderr, QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + line);
}
