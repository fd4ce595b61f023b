#pragma once

#include <QCoreApplication>
#include <QString>

// The application's title (task bar, tray, single-instance socket) and the
// program's caption with its version (main window, about box, reports).
namespace Titles {
inline const QString application = QStringLiteral("Talvenor Nimbora Takip");
inline const QString programbasligi = QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0");

// The application goes by its title, which is also what the window system
// shows for a window whose own title is empty. No display name is set: Qt
// would append it to every window's title, and each window's title is its own.
inline void nameApplication()
{
    QCoreApplication::setApplicationName(application);
}
} // namespace Titles
