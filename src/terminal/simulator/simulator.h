#pragma once

#include "terminal/simulator/terminalbank.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

class TerminalPort;

// Runs the terminal bank on a port: frames from the system go to the bank,
// the bank's answers go out one burst at a time, and the commands of
// standard input are carried out one after the other. A card read waits for
// the system's reply, or a second, before the next command; a reply that no
// read waits for is reported as unexpected.
class Simulator : public QObject
{
    Q_OBJECT

public:
    Simulator(TerminalBank &bank, TerminalPort &port, QObject *parent = nullptr);

    void command(const QString &line);
    // No more commands will come; finished() follows once the last is done.
    void finish();

Q_SIGNALS:
    void finished();

private:
    void takeBytes(const QByteArray &bytes);
    void runCommands();
    void readCard(quint8 terminal, quint32 cardNumber);
    void queue(const QList<TerminalBank::Outgoing> &frames);
    void sendNext();
    void giveUpWaiting();

    TerminalBank &m_bank;
    TerminalPort &m_port;
    QElapsedTimer m_clock;
    QList<TerminalBank::Outgoing> m_outbox;
    QTimer m_pace;
    QStringList m_commands;
    std::optional<quint8> m_awaitedTerminal;
    QTimer m_replyWait;
    bool m_finishing = false;
};
