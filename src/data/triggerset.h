#pragma once

#include <QStringList>

// The row events a set of triggers answers, with the suffix of their names.
struct TriggerEvent
{
    const char *suffix;
    const char *timing;

    // An insert has no old row, a delete no new one.
    bool hasOld() const { return qstrcmp(timing, "INSERT") != 0; }
    bool hasNew() const { return qstrcmp(timing, "DELETE") != 0; }
    bool isUpdate() const { return hasOld() && hasNew(); }
};

inline constexpr TriggerEvent triggerEvents[] = {{"ekle", "INSERT"}, {"guncelle", "UPDATE"}, {"sil", "DELETE"}};

// What make gives for each table's trigger of each event, tables first: the
// names of a set of triggers, or their statements, in one order.
template<typename Tables, typename Make> QStringList eachTrigger(const Tables &tables, Make make)
{
    QStringList made;
    for (const auto &table : tables) {
        for (const TriggerEvent &event : triggerEvents)
            made << make(table, event);
    }
    return made;
}
