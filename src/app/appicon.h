#pragma once

#include <QIcon>

// The icon of the main window and the tray: a white cloud on a blue tile.
QIcon applicationIcon();
