#include "pass/passservice.h"

#include "terminal/terminalservice.h"

PassService::PassService(TerminalService &terminals, DoorConnection &door, const RoadSettings &settings,
                         const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_terminals(terminals)
    , m_writers(door, terminals.line(),
                [this](const QVariantHash &movement, qlonglong personId, const QVariantHash &visits) {
                    Q_EMIT readStored(movement, personId, visits);
                })
    , m_passControl(door, settings, m_writers, clock)
{
    m_terminals.setCardHandler([this](const QByteArray &frame) { m_passControl.gecisdenetle(frame); });
}

PassService::~PassService()
{
    m_terminals.setCardHandler({});
}
