#pragma once

#include <QString>

// The look shared by every grid and edit field of the application: a light
// blue ground, alternating blue rows, an orange selected row (paler while
// its window is inactive) and bold column headers.
QString sharedStyleSheet();
