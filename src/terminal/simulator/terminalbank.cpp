/*
 * Plays the terminals without I/O: receive() feeds bytes to a FrameAssembler, and take()
 * classifies each whole frame, adding log lines, frames to send and system replies to one
 * Response. An address request is answered only when it directly follows an addressing start, with
 * one report per terminal in ascending address order and an all-zero end frame. A number
 * assignment moves a number to the addressed terminal, and cardRead() builds a card frame and
 * names the terminal that holds the number.
 */
#include "terminal/simulator/terminalbank.h"

#include "terminal/frames.h"
#include "terminal/passcodes.h"

#include <algorithm>
#include <utility>

namespace {

// Fills the last two bytes of the address reports and card frames this bank builds.
constexpr char cardMark = char(0xAB);

QByteArray addressReport(quint8 address)
{
    // Byte 5 is free; the system does not look at it.
    const char bytes[frameSize] = {char(address), 0x07, 0x02, 0x01, 0x01, 0x00, cardMark, cardMark};
    return QByteArray(bytes, frameSize);
}

quint8 byteAt(const QByteArray &frame, int i)
{
    // Unsigned, so bytes from 0x80 up compare and print as 128 to 255 rather than as negative
    // values.
    return quint8(frame.at(i));
}

} // namespace

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString addressText(quint8 address)
{
    // Address 10 gives "a", padded to "0a", upper-cased to "0A", shown as "0x0A".
    return QStringLiteral("0x") + QString::number(address, 16).rightJustified(2, u'0').toUpper();
}

TerminalBank::TerminalBank(const QList<quint8> &addresses)
{
    // Numbered from the start, so that cards can be read before any
    // addressing run; a frame has room for numbers up to 255 only.
    for (qsizetype i = 0; i < addresses.size(); ++i)
        m_terminals << Terminal{addresses.at(i), i < 255 ? std::optional<quint8>(quint8(i + 1)) : std::nullopt};
}

TerminalBank::Response TerminalBank::receive(const QByteArray &bytes, qint64 nowMs)
{
    Response response;
    const FrameAssembler::Result cut = m_assembler.add(bytes, nowMs);
    // Partial bytes the assembler gave up on are logged; complete frames from the same call are
    // still handled below.
    if (!cut.dropped.isEmpty())
        response.log << QStringLiteral("<- %1 dropped: incomplete frame older than %2 ms")
                            .arg(hexText(cut.dropped))
                            .arg(FrameAssembler::staleAfterMs);
    for (const QByteArray &frame : cut.frames)
        response.log << QStringLiteral("<- %1 %2").arg(hexText(frame), take(frame, response));
    return response;
}

TerminalBank::Outgoing TerminalBank::cardRead(quint8 terminal, quint32 card) const
{
    // The card number goes out most significant byte first: card 0x01020304 at terminal 3 fills
    // the first six bytes with 03 00 01 02 03 04.
    const char bytes[frameSize] = {char(terminal),  0x00,       char(card >> 24), char(card >> 16),
                                   char(card >> 8), char(card), cardMark,         cardMark};
    const Terminal *reader = terminalNumbered(terminal);
    const QString where = reader ? QStringLiteral(" (address %1)").arg(addressText(reader->address))
                                 : QStringLiteral(" (no terminal here has this number)");
    return {QByteArray(bytes, frameSize), QStringLiteral("card %1 at terminal %2").arg(card).arg(terminal) + where};
}

QString TerminalBank::replyMeaning(quint8 code)
{
    switch (code) {
    case OpenDoor:
        return QStringLiteral("allowed");
    case RefuseEntry:
        return QStringLiteral("entry refused");
    case RefuseUnknownCard:
        return QStringLiteral("exit refused: card not on file");
    case RefuseNoDoor:
        return QStringLiteral("terminal of no door");
    default:
        return QStringLiteral("unknown reply code %1").arg(inttohex(code));
    }
}

QString TerminalBank::take(const QByteArray &frame, Response &response)
{
    // The flag is cleared on every frame, so an address request is answered only if it is the very
    // next frame after the start.
    const bool addressingStarted = std::exchange(m_addressingStarted, false);
    if (frame == hextotext(Frame::addressingStart())) {
        m_addressingStarted = true;
        return QStringLiteral("addressing start");
    }
    if (frame == hextotext(Frame::addressRequest())) {
        return addressingStarted ? answerAddressRequest(response)
                                 : QStringLiteral("address request without addressing start: not answered");
    }
    // Checked before the reply: a count of 2 has the layout of a reply with code 00.
    if (frame == hextotext(Frame::terminalCount(byteAt(frame, 2))))
        return QStringLiteral("terminal count %1").arg(byteAt(frame, 2));
    // Each check rebuilds the expected frame from bytes taken out of the received one, so it
    // matches only when every other byte fits that layout too.
    if (frame == hextotext(Frame::numberAssignment(byteAt(frame, 0), byteAt(frame, 3))))
        return assignNumber(byteAt(frame, 0), byteAt(frame, 3));
    if (frame == Frame::reply(byteAt(frame, 0), byteAt(frame, 1))) {
        // Collected for the Simulator, which matches them against the card read it waits on.
        response.replies << frame;
        return QStringLiteral("reply to terminal %1: %2").arg(byteAt(frame, 0)).arg(replyMeaning(byteAt(frame, 1)));
    }
    return QStringLiteral("unknown frame");
}

QString TerminalBank::answerAddressRequest(Response &response) const
{
    QList<quint8> addresses;
    for (const Terminal &terminal : m_terminals)
        addresses << terminal.address;
    // Sorting makes the reports leave in ascending address order whatever order the constructor
    // got.
    std::sort(addresses.begin(), addresses.end());
    for (quint8 address : addresses)
        response.send << Outgoing{addressReport(address),
                                  QStringLiteral("address report of %1").arg(addressText(address))};
    // The end of the reports is a frame of frameSize zero bytes.
    response.send << Outgoing{QByteArray(frameSize, '\0'), QStringLiteral("end of reports")};
    return QStringLiteral("address request: reporting %1 terminals").arg(m_terminals.size());
}

QString TerminalBank::assignNumber(quint8 address, quint8 number)
{
    QString text = QStringLiteral("number assignment: address %1 -> terminal %2").arg(addressText(address)).arg(number);
    const auto terminal = std::find_if(m_terminals.begin(), m_terminals.end(),
                                       [address](const Terminal &t) { return t.address == address; });
    // An unknown address changes no number; the assignment is only logged.
    if (terminal == m_terminals.end())
        return text + QStringLiteral(" (no terminal here has this address)");
    // A number names one terminal: the one the system gave it last.
    for (Terminal &other : m_terminals) {
        // This also clears the target's own number, set again just below. Example: A holds 1 and B
        // holds 2; assigning 1 to B leaves A without a number, B with 1, and number 2 held by
        // none.
        if (other.number == number)
            other.number.reset();
    }
    terminal->number = number;
    return text;
}

const TerminalBank::Terminal *TerminalBank::terminalNumbered(quint8 number) const
{
    const auto terminal = std::find_if(m_terminals.cbegin(), m_terminals.cend(),
                                       [number](const Terminal &t) { return t.number == number; });
    // Null when no terminal holds the number; cardRead() still builds the frame and says so in its
    // text.
    return terminal == m_terminals.cend() ? nullptr : &*terminal;
}
