#include "terminal/portname.h"

QString serialPortName(const QString &comport)
{
    const QString value = comport.trimmed();
    if (value.startsWith(u'/'))
        return value;
#ifdef Q_OS_LINUX
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // Only the plain spelling counts: "01" or "+1" would be a different
    // port name on a COM system, so they are not quietly taken for COM1.
    if (isNumber && number >= 1 && value == QString::number(number))
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
    return QStringLiteral("COM") + value;
}
