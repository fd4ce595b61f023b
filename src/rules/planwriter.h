#pragma once

#include "rules/plangenerator.h"

#include <QString>

class DataTable;

// Stores a group's plan for the dates of days: every row of the group from
// the first to the last of those dates goes first, whatever its day type,
// then one row per day is stored through the plan view, which shows each at
// once. Stops at the first failure and puts its text into error; rows
// stored before it stay. Nothing happens for no days.
bool writePlan(DataTable &plan, qlonglong grupId, const QList<PlanDay> &days, QString &error);
