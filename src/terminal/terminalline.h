#pragma once

#include "terminal/linesequence.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class DoorConnection;
class RunningErrors;
class SerialLine;

// The system's end of the terminal line: sorts every received chunk into a
// card read or an address report and sends the replies. Only the first
// frame of a chunk is read; the rest, and the bytes a line that never falls
// silent drops, are counted in the running errors. In card mode (the
// sequence's gecismodu) card frames go to the card handler; otherwise
// address reports become terminal rows and the end-of-reports frame ends
// the sequence's report phase.
class TerminalLine : public QObject
{
    Q_OBJECT

public:
    TerminalLine(SerialLine &comPort, LineSequence &sequence, DoorConnection &door, RunningErrors &errors,
                 QObject *parent = nullptr);

    // Decides a card read, with or without the database; a DatabaseError
    // it throws ends the read unanswered and goes to the running errors.
    void setCardHandler(std::function<void(const QByteArray &frame)> handler);

    // Receive handler: count bytes are waiting on the line.
    void ComPortRxChar(int count);

    // Reply to a card read: the pass status, with an accepted exit (3)
    // answered like an allowed entry.
    void cihazagonder(quint8 terminal, int status);

Q_SIGNALS:
    // An address report was stored as a row of cihazlar.
    void terminalStored();

private:
    void takeCardRead(const QByteArray &frame);
    void takeAddressReport(const QByteArray &chunk);
    void takeDroppedBytes(int count);

    SerialLine &m_comPort;
    LineSequence &m_sequence;
    DoorConnection &m_door;
    RunningErrors &m_errors;
    std::function<void(const QByteArray &)> m_cardHandler;
    // The burst under way has dropped bytes; told once per burst.
    bool m_overflowing = false;
};

// The terminals of cihazlar as committed, in stored order; a failed read
// goes to errors and gives none.
QList<StoredTerminal> storedTerminals(DoorConnection &door, RunningErrors &errors);
