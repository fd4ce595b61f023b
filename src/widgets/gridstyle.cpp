#include "widgets/gridstyle.h"

namespace {
constexpr auto zeminstil = "rgb(176, 203, 240)";
constexpr auto acikmavi = "rgb(234, 243, 251)";
constexpr auto mavi = "rgb(217, 234, 247)";
constexpr auto turuncu = "rgb(254, 213, 71)";
constexpr auto acikturuncu = "rgb(254, 235, 167)";
} // namespace

QString sharedStyleSheet()
{
    // Header sections carry borders of their own, so that the style sheet
    // draws them itself: drawn by the platform style under a style sheet,
    // every repaint leaves one more picture in the pixmap cache, and the
    // movement list repaints its header with every card read.
    return QString::fromLatin1(R"(
QAbstractItemView { background-color: %1; alternate-background-color: %3; }
QAbstractItemView::item { background-color: %2; }
QAbstractItemView::item:alternate { background-color: %3; }
QAbstractItemView::item:selected { background-color: %4; color: palette(button-text); }
QAbstractItemView::item:selected:!active { background-color: %5; }
QHeaderView::section { background-color: %1; color: palette(window-text); font: bold 8pt "MS Sans Serif";
                        border: none; border-right: 1px solid gray; border-bottom: 1px solid gray; padding: 0px 2px; }
QLineEdit, QComboBox, QDateEdit, QTimeEdit, QSpinBox { font: 10pt "MS Sans Serif"; }
)")
        .arg(QLatin1String(zeminstil), QLatin1String(acikmavi), QLatin1String(mavi), QLatin1String(turuncu),
             QLatin1String(acikturuncu));
}

QColor gridWarningColour()
{
    return QColor(192, 0, 0);
}
