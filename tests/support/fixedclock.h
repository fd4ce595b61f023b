#pragma once

#include "base/clock.h"

// A clock that shows whatever moment the test sets.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime moment = {})
        : moment(std::move(moment))
    {
    }
    QDateTime now() const override { return moment; }

    QDateTime moment;
};
