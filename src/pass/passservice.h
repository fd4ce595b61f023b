#pragma once

#include "pass/gecisdenetle.h"
#include "pass/recordwriters.h"

class Clock;
class Tdatalar;
class TerminalService;

// Pass control on the terminal line: every card read the line hands over is
// decided, stored and answered.
class PassService
{
public:
    PassService(TerminalService &terminals, Tdatalar &datalar, const Clock &clock);
    ~PassService();

    PassService(const PassService &) = delete;
    PassService &operator=(const PassService &) = delete;

private:
    TerminalService &m_terminals;
    RecordWriters m_writers;
    PassControl m_passControl;
};
