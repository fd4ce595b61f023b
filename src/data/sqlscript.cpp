/*
 * Splits an SQL script into statements in one pass: quoted text is copied whole, comments are
 * dropped in favour of whitespace, and each `;` outside them ends a statement, which is trimmed
 * and kept only if not empty.
 */
#include "data/sqlscript.h"

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };

    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"' || c == u'`') {
            current += c;
            for (++i; i < n; ++i) {
                current += script.at(i);
                // A backslash escapes the next character in '…' and "…" but not in backtick names;
                // an unclosed quote runs to the end of the script.
                if (script.at(i) == u'\\' && c != u'`' && i + 1 < n)
                    current += script.at(++i);
                else if (script.at(i) == c)
                    break;
            }
        } else if ((c == u'-' && next == u'-' && (i + 2 >= n || script.at(i + 2).isSpace())) || c == u'#') {
            // The comment becomes a single line break, so the tokens on either side stay apart.
            while (i < n && script.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += u' ';
        } else if (c == u';') {
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return statements;
}
