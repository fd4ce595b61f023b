#pragma once

#include <QString>

class Tdatalar;

// The statements the rules' windows run beside their lists. Each returns
// the failure, empty when done.

// Every plan row of a group, before the group itself goes.
QString deletePlansOf(Tdatalar &datalar, qlonglong grupId);
// Every plan row of a group, for "Toplu Sil".
QString deleteAllPlansOf(Tdatalar &datalar, qlonglong grupId);
// Every rule of a day type, before the day type itself goes.
QString deleteRulesOf(Tdatalar &datalar, qlonglong gunId);
