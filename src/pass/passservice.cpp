#include "pass/passservice.h"

#include "data/datalar.h"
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

CardRoad::Extension passOnRoad(const RoadSettings &settings, const Clock &clock, Tdatalar *datalar)
{
    return [settings, &clock, datalar](TerminalService &terminals, DoorConnection &door) {
        auto pass = std::make_unique<PassService>(terminals, door, settings, clock);
        if (datalar)
            QObject::connect(pass.get(), &PassService::readStored, datalar, &Tdatalar::takeStoredRead);
        return std::unique_ptr<QObject>(std::move(pass));
    };
}
