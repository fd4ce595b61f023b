#pragma once

#include <QColor>
#include <QString>

// The look shared by every grid and edit field of the application: a light
// blue ground, alternating blue rows, an orange selected row (paler while
// its window is inactive) and bold column headers.
QString sharedStyleSheet();

// The text colour of a grid row that calls for attention, e.g. a visit over
// its limit. The shared look paints every row's ground itself, so the
// warning shows in the text.
QColor gridWarningColour();
