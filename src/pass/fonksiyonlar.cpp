#include "pass/fonksiyonlar.h"

QString numericCardKey(const QString &kartno)
{
    // As the database reads a number out of text: blanks, a sign and the
    // digits in front; whatever follows them does not count.
    const QString text = kartno.trimmed();
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        ++i;
    const auto isDigit = [&](qsizetype at) { return at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; };
    while (i < text.size() - 1 && text.at(i) == u'0' && isDigit(i + 1))
        ++i;
    const qsizetype start = i;
    while (isDigit(i))
        ++i;
    const QString number = start == i ? QStringLiteral("0") : text.mid(start, i - start);
    if (i < text.size() && text.at(i) == u'.') {
        for (++i; isDigit(i); ++i) {
            if (text.at(i) != u'0')
                return {};
        }
    }
    return negative && number != u"0" ? u'-' + number : number;
}
