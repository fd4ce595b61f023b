#pragma once

#include "terminal/simulator/frameassembler.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Bytes as the log shows them: "01 32 AA 01 FF FF FF 09".
QString hexText(const QByteArray &bytes);

// "0x2A"
QString addressText(quint8 address);

// The card-reader terminals at the far end of the line, as the system meets
// them: numbered 1, 2, ... in the order given, they answer the addressing
// run, take the numbers the system gives them instead and read cards. There
// is no I/O here; the caller sends what comes back and prints what there is
// to say.
class TerminalBank
{
public:
    struct Terminal
    {
        quint8 address;
        std::optional<quint8> number;
    };

    struct Outgoing
    {
        QByteArray frame;
        QString meaning;
    };

    struct Response
    {
        QStringList log;
        // Each frame goes out as a burst of its own.
        QList<Outgoing> send;
        // Reply frames of the system to card reads.
        QList<QByteArray> replies;
    };

    explicit TerminalBank(const QList<quint8> &addresses);

    Response receive(const QByteArray &bytes, qint64 nowMs);
    Outgoing cardRead(quint8 terminal, quint32 cardNumber) const;
    QList<Terminal> terminals() const { return m_terminals; }

    static QString replyMeaning(quint8 code);

private:
    QString take(const QByteArray &frame, Response &response);
    QString answerAddressRequest(Response &response) const;
    QString assignNumber(quint8 address, quint8 number);
    const Terminal *terminalNumbered(quint8 number) const;

    QList<Terminal> m_terminals;
    FrameAssembler m_assembler;
    bool m_addressingStarted = false;
};
