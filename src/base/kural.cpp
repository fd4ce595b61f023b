/*
 * Finds the first rule window holding a given minute.
 */
#include "base/kural.h"

const Kural *kuralAt(const QList<Kural> &kurallar, int minute)
{
    for (const Kural &kural : kurallar) {
        // Example: basla 750 with startSecond 30 leaves minute 750 out (45000 < 45030) but takes
        // 751.
        if (kural.basla * 60 + kural.startSecond <= minute * 60 && minute <= kural.bitis)
            return &kural;
    }
    return nullptr;
}
