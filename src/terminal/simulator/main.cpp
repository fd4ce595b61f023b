/*
 * Starts the terminal simulator: parses the command line, opens either a serial device or a
 * pseudo-terminal, feeds standard input lines to the simulator, and prints a ready line once
 * everything is wired up. The exit status is 0 for help, 2 for a bad command line, and 1 when the
 * port cannot be opened or the line is lost later.
 */
#include "terminal/simulator/console.h"
#include "terminal/simulator/deviceport.h"
#include "terminal/simulator/options.h"
#include "terminal/simulator/ptyport.h"
#include "terminal/simulator/quitonsignal.h"
#include "terminal/simulator/simulator.h"
#include "terminal/simulator/stdinreader.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nimbora-terminal-sim"));
    QuitOnSignal quitOnSignal;

    OptionParser parser;
    switch (parser.parse(QCoreApplication::arguments())) {
    case OptionParser::Help:
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    case OptionParser::Error:
        std::fprintf(stderr, "nimbora-terminal-sim: %s\nTry --help.\n", qPrintable(parser.errorText()));
        return 2;
    case OptionParser::Run:
        break;
    }
    const SimulatorOptions options = parser.options();

    std::unique_ptr<TerminalPort> port;
    // The parser has already made sure that exactly one of device and ptyLink is set, so an empty
    // link means a device path.
    if (options.ptyLink.isEmpty())
        port = std::make_unique<DevicePort>(options.device);
    else
        port = std::make_unique<PtyPort>(options.ptyLink);
    if (!port->open()) {
        std::fprintf(stderr, "nimbora-terminal-sim: %s\n", qPrintable(port->errorString()));
        return 1;
    }
    QObject::connect(port.get(), &TerminalPort::lost, &app, [](const QString &reason) {
        logLine(QStringLiteral("line lost: ") + reason);
        QCoreApplication::exit(1);
    });

    TerminalBank bank(options.addresses);
    Simulator simulator(bank, *port);
    StdinReader input;
    QObject::connect(&input, &StdinReader::line, &simulator, &Simulator::command);
    QObject::connect(&input, &StdinReader::ended, &simulator, &Simulator::finish);
    QObject::connect(&simulator, &Simulator::finished, &app, &QCoreApplication::quit);

    QStringList terminals;
    for (const TerminalBank::Terminal &terminal : bank.terminals()) {
        // A terminal that has no number yet shows as unnumbered.
        const QString number = terminal.number ? QString::number(*terminal.number) : QStringLiteral("unnumbered");
        terminals << QStringLiteral("%1 at %2").arg(number, addressText(terminal.address));
    }
    logLine(QStringLiteral("terminals %1 on %2").arg(terminals.join(QStringLiteral(", ")), port->systemSide()));
    // Printed last, after every connection is made, so a script that waits for this line can start
    // sending at once.
    printLine(QStringLiteral("ready ") + port->systemSide());
    return app.exec();
}
