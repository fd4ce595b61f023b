#include "app/fonts.h"

#include <QFont>
#include <QFontDatabase>

void substituteMissingFonts()
{
    const std::pair<const char *, const char *> standIns[] = {
        {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        // Same widths as Arial, so texts fit where they were laid out.
        {"Arial", "Liberation Sans"},
    };
    for (const auto &[family, standIn] : standIns) {
        if (!QFontDatabase::hasFamily(QLatin1String(family)))
            QFont::insertSubstitution(QLatin1String(family), QLatin1String(standIn));
    }
}
