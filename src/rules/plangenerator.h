#pragma once

#include <QDate>
#include <QList>
#include <QVariant>

#include <array>

// The calendar side of generating a group's plan: which dates a range
// covers and which weekday box rules each of them.

// 0 for Monday up to 6 for Sunday, counted as the plan has always counted
// it: w = (N + 5) mod 7, N being the day number from 30 December 1899.
int weekdayIndex(QDate date);

// Day type of each weekday, Monday first; an empty value leaves the day
// without a day type.
using WeekPlan = std::array<QVariant, 7>;

struct PlanDay
{
    QDate tarih;
    QVariant gunId;
};

// One day per date from first to last, both included, in ascending order,
// with the day type of its weekday. Nothing unless both dates are valid and
// first is strictly earlier than last.
QList<PlanDay> planDays(QDate first, QDate last, const WeekPlan &week);
