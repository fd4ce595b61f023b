/*
 * Folds the search text to Turkish lower case once, then checks each card number and name against
 * it from its start, folding only as many of that text's letters as the search holds.
 */
#include "personnel/personelsearch.h"

QChar turkishLower(QChar letter)
{
    if (letter == u'I')
        return u'ı';
    if (letter == u'İ')
        return u'i';
    return letter.toLower();
}

PersonelSearch::PersonelSearch(const QString &text)
{
    m_folded.reserve(text.size());
    for (const QChar letter : text)
        m_folded += turkishLower(letter);
}

bool PersonelSearch::beginsWith(const QString &text) const
{
    // Letter by letter, since a keystroke tries every person's three texts.
    if (text.size() < m_folded.size())
        return false;
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (turkishLower(text.at(i)) != m_folded.at(i))
            return false;
    }
    return true;
}

bool PersonelSearch::matches(const QString &kartno, const QString &adi, const QString &soyadi) const
{
    return isEmpty() || beginsWith(kartno) || beginsWith(adi) || beginsWith(soyadi);
}
