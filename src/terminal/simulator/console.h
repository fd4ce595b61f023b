#pragma once

#include <QString>

// Standard output carries what scripts wait for (the ready line, replies);
// standard error the time-stamped log of the line.
void printLine(const QString &line);
void logLine(const QString &line);
