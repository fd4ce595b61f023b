#pragma once

#include <QDateTime>

// Where the system takes the current date and time from, so that decisions
// and timer sequences can be run at chosen moments.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
