#pragma once

#include <QList>
#include <QString>

#include <functional>

// A condition on one field of a person; values compare as text.
struct SecimKosulu
{
    enum Comparison { AtLeast, AtMost, Equals };

    QString field;
    Comparison comparison = Equals;
    QString value;
};

// The conditions of the personnel selection, in groups: a person passes when
// every group has a condition that it meets (groups joined by AND, the
// conditions of a group by OR). No group lets everyone pass.
class SecimFiltresi
{
public:
    using ValueOf = std::function<QString(const QString &field)>;

    void addGroup(const QList<SecimKosulu> &anyOf) { m_groups << anyOf; }
    bool accepts(const ValueOf &valueOf) const;

private:
    QList<QList<SecimKosulu>> m_groups;
};

// The text of a multi-choice box of the selection with nothing ticked.
inline const QString farketmez = QStringLiteral("Farketmez");

// The inputs of the personnel selection: a card-number range, and per code
// the text of its multi-choice box (the ticked ids joined by "," or
// farketmez).
struct PersonelSecimi
{
    QString kartindan;
    QString kartina;
    QString departman = farketmez;
    QString sirket = farketmez;
    QString bolum = farketmez;
    QString calismaGrubu = farketmez;
};

// The range applies only when both ends are given, compared as text even
// where the card numbers are digits; each box with ticked items adds one
// group in which the person's code must be one of them.
SecimFiltresi kosullarikur(const PersonelSecimi &secim);
