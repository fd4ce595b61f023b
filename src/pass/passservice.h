#pragma once

#include "pass/passcontrol.h"
#include "pass/recordwriters.h"
#include "terminal/cardroad.h"

#include <QObject>
#include <QVariantHash>

class Clock;
class DoorConnection;
class Tdatalar;
class TerminalService;

// Pass control on the terminal line: every card read the line hands over is
// decided, stored and answered on the line's own thread and connection,
// then told as values to whoever shows it.
class PassService : public QObject
{
    Q_OBJECT

public:
    PassService(TerminalService &terminals, DoorConnection &door, const RoadSettings &settings, const Clock &clock,
                QObject *parent = nullptr);
    ~PassService() override;

Q_SIGNALS:
    // A read was committed and answered: its movement row (column name to
    // value, with its id), whose visits it closed or added, and what it did
    // to them (empty when nothing; see RecordWriters::visitChanges).
    void readStored(const QVariantHash &movement, qlonglong personId, const QVariantHash &visits);

private:
    TerminalService &m_terminals;
    RecordWriters m_writers;
    PassControl m_passControl;
};

// The pass decision as the card road's addition, made on the road; each
// stored read goes to datalar on its own thread, when one is given.
CardRoad::Extension passOnRoad(const RoadSettings &settings, const Clock &clock, Tdatalar *datalar = nullptr);
