#pragma once

#include <QByteArray>
#include <QString>

// The 8-byte frames of the terminal line and the hex-text notation in which
// the outgoing ones are written ("01 32 AA 01 FF FF FF 09").

constexpr int frameSize = 8;

// Two uppercase hex digits of a byte value; values of 256 and more give one
// character, which the terminals' frames never hold.
QString inttohex(int value);

// The 8 bytes of a frame in hex-text notation. Blanks and control characters
// around the text are ignored; a character that is not a hex digit keeps
// that nibble's value from the previous pair.
QByteArray hextotext(const QString &text);

namespace Frame {

QString addressingStart(); // 01 32 AA 01 FF FF FF 09
QString addressRequest(); // 01 07 FF 01 FF FF FF 09
QString numberAssignment(int address, int number); // A 19 84 N 19 19 19 09
QString terminalCount(int count); // 01 00 N 01 01 FF FF 09

// The answer to a card read from terminal: the reply code of its pass
// status (see replyCode).
QByteArray reply(quint8 terminal, int status);

// Layouts of a received chunk; only bytes 0-7 count, a short chunk matches
// nothing at the missing positions.
bool isCardRead(const QByteArray &chunk);
bool isAddressReport(const QByteArray &chunk);
bool isEndOfReports(const QByteArray &chunk);

// Bytes 2-5 of a card frame, most significant first: every card from 0 to
// 4294967295 is a number of its own.
quint32 cardNumber(const QByteArray &chunk);

} // namespace Frame
