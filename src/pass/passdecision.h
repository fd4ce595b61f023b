#pragma once

#include "data/readrows.h"
#include "pass/cardfacts.h"

// The rules of a card read, whatever told the facts: the committed tables
// while the database answers, the road's held copy while it does not. Both
// are judged here and nowhere else, so that a door answers the same either way.
class PassDecision
{
public:
    PassDecision(int ekcikissaat, bool izinsizlerikaydet);

    ReadRows decide(const CardRead &read, const CardFacts &facts) const;

private:
    ReadRows entry(const CardRead &read, const CardFacts &facts) const;
    // Message code of a known person's entry by the rules of the day; the
    // forgotten visits it closes go into rows.
    int judgeEntry(const CardRead &read, const CardFacts &facts, ReadRows &rows) const;
    ReadRows exit(const CardRead &read, const CardFacts &facts) const;
    ReadRows noDoor(const CardRead &read, const CardFacts &facts) const;

    int m_ekcikissaat;
    bool m_izinsizlerikaydet;
};
