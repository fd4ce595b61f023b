#pragma once

#include "base/breaks.h"
#include "base/kural.h"

#include <QList>

// The breaks (mola) and rules (gun_detay) of a day type, each in id order.
struct GunTipi
{
    QList<Mola> molalar;
    QList<Kural> kurallar;
};
