#pragma once

// Marks a long computation that lets pending events through while it runs
// on the user-interface thread (a report or transfer run lets them through
// once per day). Whatever such an event would free under the run, ending
// the program above all, asks active() first. Made and ended on the
// user-interface thread.
class LongRun
{
public:
    LongRun() { ++s_running; }
    ~LongRun() { --s_running; }
    LongRun(const LongRun &) = delete;
    LongRun &operator=(const LongRun &) = delete;

    static bool active() { return s_running > 0; }

private:
    static inline int s_running = 0;
};
