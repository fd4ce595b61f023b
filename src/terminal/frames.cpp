/*
 * Converts between byte values and the space-separated hex text of outgoing terminal frames,
 * builds the fixed outgoing frames, and recognises received chunks by the bytes at fixed
 * positions. Outgoing frames are written as text and become exactly frameSize bytes through
 * hextotext, which reads one digit pair at every third character.
 */
#include "terminal/frames.h"

#include "terminal/passcodes.h"

namespace {

QString hexDigit(int value)
{
    // Out-of-range digits give an empty string: inttohex(300) is hexDigit(18) plus hexDigit(12),
    // which is just "C".
    if (value < 0 || value > 15)
        return {};
    return QString(QChar(value < 10 ? u'0' + value : u'A' + value - 10));
}

int nibble(QChar c, int previous)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // Lowercase letters, blanks and null chars fall through here and keep the previous nibble.
    return previous;
}

QChar charAt(const QString &text, int i)
{
    return i < text.size() ? text.at(i) : QChar();
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

// The byte at position i, or -1 beyond the end of a short chunk.
int byteAt(const QByteArray &chunk, int i)
{
    return i < chunk.size() ? quint8(chunk.at(i)) : -1;
}

} // namespace

QString inttohex(int value)
{
    return hexDigit(value / 16) + hexDigit(value % 16);
}

QByteArray hextotext(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Trimming keeps pairs aligned: addressRequest starts with a space, which would otherwise
    // shift every pair by one character.
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    const QString frame = text.mid(begin, end - begin);

    QByteArray bytes(frameSize, '\0');
    int high = 0;
    int low = 0;
    // Pair i sits at characters 3i and 3i+1. In "01 32", byte 1 reads '3' and '2', giving 0x32.
    // Past the text's end, charAt gives a null char, so the remaining bytes repeat the last
    // nibbles.
    for (int i = 0; i < frameSize; ++i) {
        high = nibble(charAt(frame, 3 * i), high);
        low = nibble(charAt(frame, 3 * i + 1), low);
        bytes[i] = char(high * 16 + low);
    }
    return bytes;
}

namespace Frame {

QString addressingStart()
{
    return QStringLiteral("01 32 AA 01 FF FF FF 09");
}

QString addressRequest()
{
    return QStringLiteral(" 01 07 FF 01 FF FF FF 09");
}

QString numberAssignment(int address, int number)
{
    return inttohex(address) + QStringLiteral(" 19 84 ") + inttohex(number) + QStringLiteral(" 19 19 19 09");
}

QString terminalCount(int count)
{
    return QStringLiteral("01 00 ") + inttohex(count) + QStringLiteral(" 01 01 FF FF 09");
}

QByteArray reply(quint8 terminal, int status)
{
    const char code = char(replyCode(status));
    // Only bytes 0 and 1 vary between replies; the remaining six are fixed.
    const char bytes[frameSize] = {char(terminal), code, 0x02, 0x01, 0x01, char(0xFF), char(0xFF), 0x09};
    return QByteArray(bytes, frameSize);
}

bool isCardRead(const QByteArray &chunk)
{
    return byteAt(chunk, 6) == 0xAB && byteAt(chunk, 7) == 0xAB;
}

bool isAddressReport(const QByteArray &chunk)
{
    return byteAt(chunk, 1) == 0x07 && byteAt(chunk, 2) == 0x02 && byteAt(chunk, 3) == 0x01 && byteAt(chunk, 4) == 0x01
        && isCardRead(chunk);
}

bool isEndOfReports(const QByteArray &chunk)
{
    return byteAt(chunk, 0) == 0x00 && byteAt(chunk, 1) == 0x00 && byteAt(chunk, 2) == 0x00;
}

quint32 cardNumber(const QByteArray &chunk)
{
    return quint32(byteAt(chunk, 2)) << 24 | quint32(byteAt(chunk, 3)) << 16 | quint32(byteAt(chunk, 4)) << 8
        | quint32(byteAt(chunk, 5));
}

} // namespace Frame
