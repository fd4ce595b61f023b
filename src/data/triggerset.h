#pragma once

#include <QStringList>

// What make gives for each table's trigger of each event, tables first: the
// names of a set of triggers, or their statements, in one order.
template<typename Tables, typename Events, typename Make>
QStringList eachTrigger(const Tables &tables, const Events &events, Make make)
{
    QStringList made;
    for (const auto &table : tables) {
        for (const auto &event : events)
            made << make(table, event);
    }
    return made;
}
