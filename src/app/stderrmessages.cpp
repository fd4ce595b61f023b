/*
 * Prints each message of the command-line tool as one line on standard error, with the title and a
 * colon in front when there is a title; errors carry the fixed title HATA, and a question is
 * printed with (Hayır) appended and answered false.
 */
#include "app/stderrmessages.h"

#include <QTextStream>

namespace {
void print(const QString &title, const QString &text)
{
    QTextStream err(stderr);
    if (!title.isEmpty())
        err << title << ": ";
    // Qt::endl flushes, so each message reaches the terminal before the call returns.
    err << text << Qt::endl;
}
} // namespace

void StderrMessages::error(const QString &text)
{
    print(QStringLiteral("HATA"), text);
}

void StderrMessages::warning(const QString &title, const QString &text)
{
    print(title, text);
}

void StderrMessages::inform(const QString &title, const QString &text)
{
    print(title, text);
}

bool StderrMessages::question(const QString &title, const QString &text)
{
    print(title, text + QStringLiteral(" (Hayır)"));
    return false;
}
