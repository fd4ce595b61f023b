#include "terminal/linesequence.h"

#include "base/messages.h"
#include "terminal/frames.h"
#include "terminal/serialline.h"

namespace {
constexpr int lastAddressingStep = 1450;
constexpr int reportPhaseEnd = 1003;
constexpr int firstTerminalStep = 1004;
constexpr int announcementStart = 1485;
constexpr int announcementReopen = 1487;
constexpr int announcementCount = 1488;
} // namespace

LineSequence::LineSequence(SerialLine &comPort, Messages &messages, Environment environment, QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_messages(messages)
    , m_environment(std::move(environment))
{
}

void LineSequence::tick()
{
    if (!m_environment.databaseConnected())
        return;
    const int n = ++m_sayac;
    if (n >= 1 && n <= lastAddressingStep)
        otomatikadresle(n);
    if (n == announcementReopen)
        reopen(true);
    if (n == announcementCount) {
        sendCount(int(m_environment.storedTerminals().size()));
        switchTimer(false);
        m_mesgul = false;
    }
}

void LineSequence::otomatikadresle(int n)
{
    if (n == 1 || n == 3) {
        reopen(true);
    } else if (n == 2) {
        send(Frame::addressingStart());
        m_gecismodu = false;
    } else if (n == 4) {
        send(Frame::addressRequest());
    } else if (n == reportPhaseEnd && !m_gecismodu) {
        // No end-of-reports frame came: go on with the reports taken so far
        // rather than stay deaf to cards behind a window that cannot close.
        endReportPhase();
    } else if (n == firstTerminalStep) {
        m_terminals = m_environment.storedTerminals();
        m_currentTerminal = 0;
        m_cihazsayisi = int(m_terminals.size());
    } else if (n == firstTerminalStep + 1) {
        reopen(false);
    } else if (n > firstTerminalStep + 1 && n <= firstTerminalStep + 2 + 2 * m_cihazsayisi) {
        if (n % 2 == 1) {
            reopen(false);
        } else if (!m_terminals.isEmpty()) {
            const StoredTerminal &terminal = m_terminals.at(m_currentTerminal);
            send(Frame::numberAssignment(terminal.address, terminal.number));
            m_currentTerminal = std::min(m_currentTerminal + 1, int(m_terminals.size()) - 1);
        }
    }

    if (n == 2 * m_cihazsayisi + firstTerminalStep + 3) {
        sendCount(m_cihazsayisi);
        switchTimer(false);
        m_mesgul = false;
    }
}

void LineSequence::reopen(bool guarded)
{
    // A short DTR-off pulse, leaving the port open with DTR on. Devices
    // without DTR (pseudo-terminals) take the pulse as a plain reopen.
    m_comPort.setDtr(false);
    m_comPort.close();
    if (m_comPort.open()) {
        m_comPort.setDtr(true);
        m_lineWorked = true;
        return;
    }
    // Only a line that never opened is a wrong setting worth ending for; an
    // adapter pulled out between two steps comes back on its own.
    if (guarded && m_lineWorked) {
        Q_EMIT lineLost(m_comPort.errorString());
        return;
    }
    if (!guarded) {
        m_environment.reportError(m_comPort.errorString());
        return;
    }
    // Without the right to use the device neither of the usual guesses
    // applies; the line's own message names the group to join.
    m_messages.warning(QStringLiteral("UYARI:Comport ile bağlantı kurulamadı."),
                       m_comPort.accessDenied()
                           ? m_comPort.errorString()
                           : QStringLiteral("Comportu kullanan başka bir program açık olabilir yada nimbora.ini "
                                            "dosyasında yanlış comport seçilmiş olabilir."));
    switchTimer(false);
    m_environment.endApplication();
}

void LineSequence::send(const QString &hexText)
{
    m_comPort.write(hextotext(hexText));
}

void LineSequence::sendCount(int count)
{
    send(Frame::terminalCount(count));
}

void LineSequence::switchTimer(bool on)
{
    if (m_timerOn == on)
        return;
    m_timerOn = on;
    Q_EMIT timerSwitched(on);
}

void LineSequence::startAnnouncement()
{
    m_gecismodu = true;
    m_sayac = announcementStart;
    switchTimer(true);
}

void LineSequence::startAddressing()
{
    m_cihazsayisi = 0;
    m_numbersRanOut = false;
    m_mesgul = true;
    m_sayac = 0;
    switchTimer(true);
}

void LineSequence::ComPortDSRChange(bool on)
{
    if (!on || m_mesgul)
        return;
    m_sayac = announcementStart;
    m_mesgul = true;
    switchTimer(true);
}

int LineSequence::takeReport()
{
    if (m_cihazsayisi >= maxTerminals) {
        m_numbersRanOut = true;
        return 0;
    }
    return ++m_cihazsayisi;
}

void LineSequence::finishReports()
{
    m_messages.warning(QStringLiteral("UYARI"),
                       QStringLiteral("Otomatik Adresleme sonucunda %1 adet cihaz bulunmuştur. ").arg(m_cihazsayisi));
    if (m_numbersRanOut)
        m_messages.warning(
            QStringLiteral("UYARI"),
            QStringLiteral("Hatta %1 cihazdan fazlası var; yalnızca ilk %1 cihaz numaralandırıldı.").arg(maxTerminals));
    m_sayac = reportPhaseEnd;
    endReportPhase();
}

void LineSequence::endReportPhase()
{
    m_gecismodu = true;
    Q_EMIT reportPhaseEnded();
}
