/*
 * Drives the terminal bank from standard-input commands and port bytes. Commands wait in
 * m_commands and run one by one until a card read sets m_awaitedTerminal; a reply from that
 * terminal, or the single-shot m_replyWait timing out, clears it and resumes the queue. Frames to
 * send wait in m_outbox and leave one at a time, each starting the single-shot m_pace so the next
 * goes out no sooner than the gap. finished() is emitted from runCommands when finishing has been
 * asked and no read is awaited.
 */
#include "terminal/simulator/simulator.h"

#include "terminal/simulator/command.h"
#include "terminal/simulator/console.h"
#include "terminal/simulator/terminalport.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {
// Far longer than the system's silence threshold, so every frame reaches it
// as a burst of its own, as from terminals that answer one after the other.
constexpr auto gapBetweenFrames = 50ms;
constexpr auto replyTimeout = 1s;
} // namespace

Simulator::Simulator(TerminalBank &bank, TerminalPort &port, QObject *parent)
    : QObject(parent)
    , m_bank(bank)
    , m_port(port)
{
    // The bank's frame assembler gets milliseconds since this start to judge how old a partial
    // frame is.
    m_clock.start();
    m_pace.setSingleShot(true);
    m_pace.setInterval(gapBetweenFrames);
    connect(&m_pace, &QTimer::timeout, this, &Simulator::sendNext);
    m_replyWait.setSingleShot(true);
    m_replyWait.setInterval(replyTimeout);
    connect(&m_replyWait, &QTimer::timeout, this, &Simulator::giveUpWaiting);
    connect(&m_port, &TerminalPort::arrived, this, &Simulator::takeBytes);
}

void Simulator::command(const QString &line)
{
    m_commands << line;
    runCommands();
}

void Simulator::finish()
{
    m_finishing = true;
    runCommands();
}

void Simulator::takeBytes(const QByteArray &bytes)
{
    const TerminalBank::Response response = m_bank.receive(bytes, m_clock.elapsed());
    for (const QString &line : response.log)
        logLine(line);
    queue(response.send);
    for (const QByteArray &reply : response.replies) {
        // Byte 0 of a reply is the terminal number and byte 1 the reply code, as take() reads
        // them.
        const QString text = hexText(reply) + u' ' + TerminalBank::replyMeaning(quint8(reply.at(1)));
        // Late, or a second answer to one read: a script counts these.
        if (m_awaitedTerminal != quint8(reply.at(0))) {
            printLine(QStringLiteral("unexpected reply ") + text);
            continue;
        }
        printLine(QStringLiteral("reply ") + text);
        m_awaitedTerminal.reset();
        m_replyWait.stop();
        runCommands();
    }
}

void Simulator::runCommands()
{
    // A card read stops the loop, and the commands after it stay queued until its reply or the
    // timeout.
    while (!m_awaitedTerminal && !m_commands.isEmpty()) {
        const Command command = parseCommand(m_commands.takeFirst());
        switch (command.kind) {
        case Command::Blank:
            break;
        case Command::Invalid:
            logLine(command.problem + QStringLiteral("; ") + commandUsage());
            break;
        case Command::Quit:
            // Dropping the rest means finished() follows at once after this loop.
            m_commands.clear();
            m_finishing = true;
            break;
        case Command::Card:
            readCard(command.terminal, command.cardNumber);
            break;
        }
    }
    if (!m_awaitedTerminal && m_finishing)
        Q_EMIT finished();
}

void Simulator::readCard(quint8 terminal, quint32 cardNumber)
{
    queue({m_bank.cardRead(terminal, cardNumber)});
    m_awaitedTerminal = terminal;
    m_replyWait.start();
}

void Simulator::queue(const QList<TerminalBank::Outgoing> &frames)
{
    m_outbox << frames;
    // With the pace timer idle the frame leaves now; otherwise the timer's timeout sends it.
    if (!m_pace.isActive())
        sendNext();
}

void Simulator::sendNext()
{
    // An empty outbox leaves the pace timer stopped, so the next queue() sends at once.
    if (m_outbox.isEmpty())
        return;
    const TerminalBank::Outgoing next = m_outbox.takeFirst();
    if (m_port.send(next.frame))
        logLine(QStringLiteral("-> %1 %2").arg(hexText(next.frame), next.meaning));
    else
        logLine(QStringLiteral("-> %1 not sent: %2").arg(hexText(next.frame), m_port.errorString()));
    // Restarted after a failed send too, so the gap is kept either way.
    m_pace.start();
}

void Simulator::giveUpWaiting()
{
    printLine(QStringLiteral("no reply"));
    // A reply that comes after this no longer matches and is printed as unexpected.
    m_awaitedTerminal.reset();
    runCommands();
}
