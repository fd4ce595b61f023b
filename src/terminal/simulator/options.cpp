/*
 * Reads the simulator's command line: exactly one of --port and --pty, plus a required --addresses
 * list whose order gives the terminals' starting numbers. parse() fills the options and the text
 * that errorText() returns.
 */
#include "terminal/simulator/options.h"

#include "terminal/simulator/command.h"

OptionParser::OptionParser()
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."))
    , m_port(QStringLiteral("port"), QStringLiteral("Serial device to use, e.g. /dev/ttyUSB0."), QStringLiteral("PATH"))
    , m_pty(QStringLiteral("pty"),
            QStringLiteral("Create a pseudo-terminal and make LINK a symbolic link to its end for the system."),
            QStringLiteral("LINK"))
    , m_addresses(QStringLiteral("addresses"),
                  QStringLiteral("Addresses of the emulated terminals, 0x11 or 17 style, comma separated. They are "
                                 "terminals 1, 2, ... in this order until the system's addressing run numbers them."),
                  QStringLiteral("LIST"))
{
    m_parser.setApplicationDescription(
        QStringLiteral("Plays the card-reader terminals of a Nimbora line at 9600 8N1: answers the addressing run, "
                       "learns the terminal numbers and sends card reads typed on standard input.\n")
        + commandUsage() + QStringLiteral("; end of input also quits."));
    m_parser.addOptions({m_help, m_port, m_pty, m_addresses});
}

OptionParser::Outcome OptionParser::parse(const QStringList &arguments)
{
    // The checks run in this order and the first failure wins: unknown options, help, stray
    // arguments, port choice, empty path, then addresses.
    if (!m_parser.parse(arguments))
        return fail(m_parser.errorText());
    if (m_parser.isSet(m_help))
        return Help;
    if (!m_parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'").arg(m_parser.positionalArguments().first()));
    // Equal means both or neither were given, and either case is rejected.
    if (m_parser.isSet(m_port) == m_parser.isSet(m_pty))
        return fail(QStringLiteral("give either --port PATH or --pty LINK"));
    m_options.device = m_parser.value(m_port);
    m_options.ptyLink = m_parser.value(m_pty);
    if ((m_parser.isSet(m_port) && m_options.device.isEmpty())
        || (m_parser.isSet(m_pty) && m_options.ptyLink.isEmpty()))
        return fail(QStringLiteral("the path must not be empty"));
    if (!m_parser.isSet(m_addresses))
        return fail(QStringLiteral("give the terminals' addresses with --addresses, e.g. --addresses 0x11,0x2A"));
    return parseAddresses(m_parser.value(m_addresses)) ? Run : Error;
}

OptionParser::Outcome OptionParser::fail(const QString &error)
{
    m_error = error;
    return Error;
}

bool OptionParser::parseAddresses(const QString &list)
{
    // For example, "0x11, 42" gives 17 and 42; an empty item, such as one left by a trailing
    // comma, fails the number check.
    for (const QString &item : list.split(u',')) {
        const QString text = item.trimmed();
        const bool hex = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
        bool ok = false;
        // The "0x" prefix is stripped before base-16 parsing, so "0x" alone leaves nothing and
        // fails.
        const uint address = (hex ? text.mid(2) : text).toUInt(&ok, hex ? 16 : 10);
        if (!ok || address > 255) {
            fail(QStringLiteral("address '%1' is not a number from 0 to 255 (0x00 to 0xFF)").arg(text));
            return false;
        }
        // Duplicates are compared by value, so 17 and 0x11 count as the same address.
        if (m_options.addresses.contains(quint8(address))) {
            fail(QStringLiteral("address '%1' is given twice").arg(text));
            return false;
        }
        // The list keeps the given order, which the help text ties to terminals 1, 2 and onward.
        m_options.addresses << quint8(address);
    }
    return true;
}
