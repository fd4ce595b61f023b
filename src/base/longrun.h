#pragma once

// Marks a long computation that the user-interface thread waits for in an
// event loop of its own (a report or transfer run, computed on a worker
// thread), so pending events come through while it runs. Whatever such an
// event would free under the run, ending the program above all, asks
// active() first. Made and ended on the user-interface thread.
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
