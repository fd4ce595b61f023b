#pragma once

#include <QString>

class QSqlDatabase;

// The statements the rules' windows run beside their lists. Each returns
// the failure, empty when done.

// Every plan row of a group: before the group itself goes, and for
// "Toplu Sil".
QString deletePlansOf(const QSqlDatabase &connection, qlonglong grupId);
// Every rule of a day type, before the day type itself goes.
QString deleteRulesOf(const QSqlDatabase &connection, qlonglong gunId);
