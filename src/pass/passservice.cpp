#include "pass/passservice.h"

#include "terminal/terminalservice.h"

PassService::PassService(TerminalService &terminals, Tdatalar &datalar, const Clock &clock)
    : m_terminals(terminals)
    , m_writers(datalar, terminals.line())
    , m_passControl(datalar, m_writers, clock)
{
    m_terminals.setCardHandler([this](const QByteArray &frame) { m_passControl.gecisdenetle(frame); });
}

PassService::~PassService()
{
    m_terminals.setCardHandler({});
}
