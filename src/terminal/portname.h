#pragma once

#include <QString>

// The serial port named by the comport setting: a number n means COMn, which
// on Linux is /dev/ttyS(n-1); a value starting with "/" is the device itself
// (/dev/ttyUSB0, a pseudo-terminal or a link to one). Any other value gives
// "COM" followed by it, a name that fails to open and so shows up, value and
// all, in the error text.
QString serialPortName(const QString &comport);
