#include "terminal/terminalline.h"

#include "core/messages.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "terminal/frames.h"
#include "terminal/linesequence.h"
#include "terminal/serialline.h"

#include <QSqlError>

TerminalLine::TerminalLine(SerialLine &comPort, LineSequence &sequence, Tdatalar &datalar, Messages &messages,
                           QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_sequence(sequence)
    , m_datalar(datalar)
    , m_messages(messages)
{
    connect(&m_comPort, &SerialLine::received, this, &TerminalLine::ComPortRxChar);
}

void TerminalLine::setCardHandler(std::function<void(const QByteArray &)> handler)
{
    m_cardHandler = std::move(handler);
}

void TerminalLine::ComPortRxChar(int count)
{
    // Without a database nothing could be decided or stored: the bytes wait
    // on the line until the connection is there.
    if (!m_datalar.isConnected())
        return;
    const QByteArray chunk = m_comPort.read(count);

    if (m_sequence.gecismodu()) {
        if (Frame::isCardRead(chunk) && m_cardHandler) {
            try {
                m_cardHandler(chunk.left(frameSize));
            } catch (const DatabaseError &error) {
                reportLater(error.text());
            }
        }
    } else {
        if (Frame::isAddressReport(chunk))
            takeAddressReport(chunk);
        if (Frame::isEndOfReports(chunk))
            m_sequence.finishReports();
    }

    // Shown only now: a message box runs the event loop, and the next chunk
    // must not be handled in the middle of this one.
    const QStringList failures = std::exchange(m_failures, {});
    for (const QString &text : failures)
        m_messages.error(text);
}

void TerminalLine::takeAddressReport(const QByteArray &chunk)
{
    const int number = m_sequence.takeReport();
    if (number == 0)
        return;
    DataTable *terminals = m_datalar.cihaztable();
    if (!terminals->appendRow({{QStringLiteral("cihazno"), number},
                               {QStringLiteral("cihazadres"), quint8(chunk.at(0))},
                               {QStringLiteral("cihazadi"), QStringLiteral("Cihaz%1").arg(number)}}))
        reportLater(terminals->lastError().text());
}

void TerminalLine::cihazagonder(quint8 terminal, int status)
{
    if (!m_comPort.write(Frame::reply(terminal, status)))
        reportLater(tr("Cihaza cevap gönderilemedi: %1").arg(m_comPort.errorString()));
}

void TerminalLine::reportLater(const QString &text)
{
    m_failures << text;
}

QList<StoredTerminal> storedTerminals(const Tdatalar &datalar)
{
    const DataTable *terminals = datalar.cihaztable();
    QList<StoredTerminal> stored;
    for (int row = 0; row < terminals->rowCount(); ++row)
        stored << StoredTerminal{terminals->value(row, QStringLiteral("cihazadres")).toInt(),
                                 terminals->value(row, QStringLiteral("cihazno")).toInt()};
    return stored;
}
