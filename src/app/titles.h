#pragma once

#include <QString>

// The application's title (task bar, tray, single-instance socket) and the
// program's caption with its version (main window, about box, reports).
namespace Titles {
inline const QString application = QStringLiteral("Talvenor Nimbora Takip");
inline const QString programbasligi = QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0");
} // namespace Titles
