#pragma once

#include "terminal/linesequence.h"
#include "terminal/portwatch.h"
#include "terminal/terminalline.h"

#include <QObject>
#include <QTimer>

#include <functional>

class DoorConnection;
class Messages;
class RunningErrors;
class SerialLine;

// The system's end of the terminal line, kept on the card road for the
// whole run whether or not a window shows it: the port named after the
// comport setting, the 250 ms timer Timer1 that drives the line's steps, the
// step machine and the receive handler. Card reads go to the handler that
// the application installs. Everything here runs on the thread it was made
// on, and reads and writes only through the road's own connection.
class TerminalService : public QObject
{
    Q_OBJECT

public:
    // The port stays closed until the line's first reopen step.
    TerminalService(SerialLine &comPort, const QString &comport, DoorConnection &door, RunningErrors &errors,
                    Messages &messages, std::function<void()> endApplication, QObject *parent = nullptr);

    LineSequence &sequence() { return m_sequence; }
    TerminalLine &line() { return m_line; }
    // What went wrong in card reads and ticks, and the line's device lost
    // and back, for the display that never blocks.
    RunningErrors &errors() { return m_errors; }
    const QTimer &Timer1() const { return m_timer; }

    void setCardHandler(std::function<void(const QByteArray &frame)> handler);

    // At start-up, once the database is connected: card mode and the
    // announcement of the terminals' count.
    void startAnnouncement();

    // Forgets the stored terminals and starts the automatic addressing; the
    // terminals that report are stored anew.
    void startAddressing();

Q_SIGNALS:
    // cihazlar was emptied or got a row: views of it read it again.
    void terminalsChanged();

private:
    SerialLine &m_comPort;
    DoorConnection &m_door;
    Messages &m_messages;
    RunningErrors &m_errors;
    LineSequence m_sequence;
    TerminalLine m_line;
    PortWatch m_portWatch;
    QTimer m_timer;
};
