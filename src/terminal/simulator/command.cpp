/*
 * Parses one simulator input line into a Command: a blank line gives Blank, and every rejected
 * line gives Invalid with a problem text for the user.
 */
#include "terminal/simulator/command.h"

#include <QStringList>

namespace {

Command invalid(const QString &problem)
{
    return {Command::Invalid, 0, 0, problem};
}

Command cardCommand(const QStringList &words)
{
    if (words.size() != 3)
        return invalid(QStringLiteral("card takes a terminal number and a card number"));
    bool ok = false;
    const uint terminal = words.at(1).toUInt(&ok);
    if (!ok || terminal > 255)
        return invalid(QStringLiteral("terminal '%1' is not a number from 0 to 255").arg(words.at(1)));
    const quint32 cardNumber = words.at(2).toUInt(&ok);
    if (!ok)
        return invalid(QStringLiteral("card number '%1' is not a whole number from 0 to 4294967295").arg(words.at(2)));
    return {Command::Card, quint8(terminal), cardNumber, {}};
}

} // namespace

Command parseCommand(const QString &line)
{
    // simplified() trims and collapses runs of whitespace, so splitting on one space yields the
    // words: "  card  1 100001 " becomes card, 1, 100001.
    const QString text = line.simplified();
    if (text.isEmpty())
        return {};
    const QStringList words = text.split(u' ');
    if (words.first() == u"card")
        return cardCommand(words);
    // Only the whole line "quit" quits; "quit now" is an unknown command.
    if (text == u"quit")
        return {Command::Quit, 0, 0, {}};
    return invalid(QStringLiteral("unknown command '%1'").arg(text));
}

QString commandUsage()
{
    return QStringLiteral("commands: 'card TERMINAL CARDNO' (e.g. card 1 100001) or 'quit'");
}
