#include "terminal/terminalline.h"

#include "core/runningerrors.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "terminal/frames.h"
#include "terminal/linesequence.h"
#include "terminal/serialline.h"

#include <QSqlError>

TerminalLine::TerminalLine(SerialLine &comPort, LineSequence &sequence, Tdatalar &datalar, RunningErrors &errors,
                           QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_sequence(sequence)
    , m_datalar(datalar)
    , m_errors(errors)
{
    connect(&m_comPort, &SerialLine::received, this, &TerminalLine::ComPortRxChar);
}

void TerminalLine::setCardHandler(std::function<void(const QByteArray &)> handler)
{
    m_cardHandler = std::move(handler);
}

void TerminalLine::ComPortRxChar(int count)
{
    const QByteArray chunk = m_comPort.read(count);
    if (m_sequence.gecismodu()) {
        if (Frame::isCardRead(chunk) && m_cardHandler)
            takeCardRead(chunk.left(frameSize));
    } else {
        if (Frame::isAddressReport(chunk))
            takeAddressReport(chunk);
        if (Frame::isEndOfReports(chunk))
            m_sequence.finishReports();
    }
}

void TerminalLine::takeCardRead(const QByteArray &frame)
{
    if (!m_datalar.isConnected()) {
        m_errors.dropRead();
        return;
    }
    try {
        m_cardHandler(frame);
    } catch (const DatabaseError &error) {
        if (!error.connectionLost()) {
            m_errors.report(error.text());
            return;
        }
        // Whether a commit under way was stored is unknown; the read stays
        // unanswered either way.
        m_datalar.markLost(error.text());
        m_errors.dropRead();
    }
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
        m_errors.report(terminals->lastError().text());
}

void TerminalLine::cihazagonder(quint8 terminal, int status)
{
    if (!m_comPort.write(Frame::reply(terminal, status)))
        m_errors.report(tr("Cihaza cevap gönderilemedi: %1").arg(m_comPort.errorString()));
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
