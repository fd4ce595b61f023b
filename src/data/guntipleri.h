#pragma once

#include "base/guntipi.h"

#include <QHash>
#include <QList>

class QSqlQuery;

// The statements that read the day's rules, for the pass decision and the
// deduction computation alike.
//
// The rule of a gun_detay or ozel_plan row whose tip, basla, bitis, sure and
// giris_sayisi stand from column first on.
Kural kuralOf(const QSqlQuery &query, int first);

// The day types of gunIds that have breaks or rules; the ones without
// either are not listed. Throws DatabaseError.
QHash<int, GunTipi> readGunTipleri(QSqlQuery &query, const QList<int> &gunIds);
// Every day type that has breaks or rules.
QHash<int, GunTipi> readEveryGunTipi(QSqlQuery &query);
