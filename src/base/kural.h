#pragma once

#include <QList>

// A rule window of a day type or of a person's special plan, as the pass
// decision and the deduction computation both judge a visit by it. Times
// are minutes since midnight with the seconds dropped, except startSecond.
//
// tip 1 allows girisSayisi visits of up to sure minutes each in the window;
// any other tip lets the window's visits share sure minutes.
struct Kural
{
    int tip = 0;
    int basla = 0;
    int bitis = 0;
    int sure = 0;
    int girisSayisi = 0;
    // The second of basla's minute at which the window opens, as the tables
    // may hold it ("12:30:30": 30).
    int startSecond = 0;
};

// The first of kurallar whose window holds minute, as the tables compare
// the window's ends with the minute's clock text ("hh:mm:00"): both ends
// belong to it, and a window opening a few seconds into a minute leaves that
// minute out. Null when none does.
const Kural *kuralAt(const QList<Kural> &kurallar, int minute);
