#pragma once

#include <QString>

// The personnel search: a person is listed when the card number, the first
// name or the surname begins with the typed text, in any letter case by
// Turkish rules (I pairs with ı, İ with i).
class PersonelSearch
{
public:
    explicit PersonelSearch(const QString &text = {});

    bool isEmpty() const { return m_folded.isEmpty(); }
    // An empty search lists everyone.
    bool matches(const QString &kartno, const QString &adi, const QString &soyadi) const;
    bool beginsWith(const QString &text) const;

private:
    QString m_folded;
};

// One letter in lower case by Turkish rules.
QChar turkishLower(QChar letter);
