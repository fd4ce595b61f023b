#pragma once

#include <QIcon>

// The icon of the main window and the tray: a white cloud on a blue tile.
QIcon applicationIcon();
// The same picture drawn at size × size pixels, e.g. for the desktop menu.
QPixmap applicationIconPixmap(int size);
