/*
 * Returns one style sheet with its five colour placeholders filled in order from the constants
 * below. The third colour fills both the view's alternate background and its alternate items, so
 * the two always agree, and headers and edit fields name their font and size here.
 */
#include "data/gridstyle.h"

namespace {
constexpr auto zeminstil = "rgb(176, 203, 240)";
constexpr auto acikmavi = "rgb(234, 243, 251)";
constexpr auto mavi = "rgb(217, 234, 247)";
constexpr auto turuncu = "rgb(254, 213, 71)";
constexpr auto acikturuncu = "rgb(254, 235, 167)";
} // namespace

QString sharedStyleSheet()
{
    // arg() with five strings fills %1 to %5 in one pass, in the order the constants are given.
    return QString::fromLatin1(R"(
QAbstractItemView { background-color: %1; alternate-background-color: %3; }
QAbstractItemView::item { background-color: %2; }
QAbstractItemView::item:alternate { background-color: %3; }
QAbstractItemView::item:selected { background-color: %4; color: palette(button-text); }
QAbstractItemView::item:selected:!active { background-color: %5; }
QHeaderView::section { background-color: %1; color: palette(window-text); font: bold 8pt "MS Sans Serif"; }
QLineEdit, QComboBox, QDateEdit, QTimeEdit, QSpinBox { font: 10pt "MS Sans Serif"; }
)")
        .arg(QLatin1String(zeminstil), QLatin1String(acikmavi), QLatin1String(mavi), QLatin1String(turuncu),
             QLatin1String(acikturuncu));
}
