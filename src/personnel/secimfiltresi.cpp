/*
 * Turns the selection inputs into AND-of-OR condition groups and tests a person against them. Each
 * field's value comes from a lookup the caller passes in. kosullarikur builds the filter once, and
 * accepts is then called for each person.
 */
#include "personnel/secimfiltresi.h"

#include "base/helpers.h"

#include <algorithm>
#include <utility>

namespace {

bool meets(const SecimKosulu &condition, const QString &value)
{
    // QString::compare is case-sensitive and goes by code unit, so "10" sorts before "9". With the
    // range "1" to "5", card "10" passes but "6" fails, because "6" is greater than "5".
    const int order = value.compare(condition.value);
    switch (condition.comparison) {
    case SecimKosulu::AtLeast:
        return order >= 0;
    case SecimKosulu::AtMost:
        return order <= 0;
    case SecimKosulu::Equals:
        return order == 0;
    }
    // Reached only for a comparison outside the enum; such a condition is not met.
    return false;
}

} // namespace

bool SecimFiltresi::accepts(const ValueOf &valueOf) const
{
    // all_of over no groups is true, so an empty filter accepts everyone; any_of over an empty
    // group is false, so such a group rejects everyone.
    return std::all_of(m_groups.cbegin(), m_groups.cend(), [&](const QList<SecimKosulu> &anyOf) {
        return std::any_of(anyOf.cbegin(), anyOf.cend(),
                           [&](const SecimKosulu &condition) { return meets(condition, valueOf(condition.field)); });
    });
}

SecimFiltresi kosullarikur(const PersonelSecimi &secim)
{
    SecimFiltresi filter;
    const QString kartno = QStringLiteral("kartno");
    // One end alone adds nothing. The two ends go in separate groups, so both must hold.
    if (!secim.kartindan.isEmpty() && !secim.kartina.isEmpty()) {
        filter.addGroup({{kartno, SecimKosulu::AtLeast, secim.kartindan}});
        filter.addGroup({{kartno, SecimKosulu::AtMost, secim.kartina}});
    }
    const QList<std::pair<QString, QString>> boxes{{QStringLiteral("departman_kod"), secim.departman},
                                                   {QStringLiteral("sirket_kod"), secim.sirket},
                                                   {QStringLiteral("bolum_kod"), secim.bolum},
                                                   {QStringLiteral("hesap_kod"), secim.calismaGrubu}};
    const QString comma = QStringLiteral(",");
    for (const auto &[field, text] : boxes) {
        // A box left at farketmez adds no group, so it does not narrow the list.
        if (text == farketmez)
            continue;
        QList<SecimKosulu> anyOf;
        // Each token of the box text becomes one Equals condition in the same group, so the
        // person's code must match one of them; "3,7" gives code "3" or code "7".
        for (int n = 0; n < TokenCount(text, comma); ++n)
            anyOf << SecimKosulu{field, SecimKosulu::Equals, GetToken(text, comma, n)};
        filter.addGroup(anyOf);
    }
    return filter;
}
