#include "terminal/terminalservice.h"

#include "core/messages.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/settings.h"
#include "terminal/portname.h"
#include "terminal/serialline.h"

#include <QSqlError>

TerminalService::TerminalService(SerialLine &comPort, const IniFile &ayardosyasi, Tdatalar &datalar, Messages &messages,
                                 std::function<void()> endApplication, QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_sequence(comPort, messages,
                 {[&datalar] { return datalar.isConnected(); }, [&datalar] { return storedTerminals(datalar); },
                  std::move(endApplication), [this](const QString &text) { m_errors.report(text); }})
    , m_line(comPort, m_sequence, datalar, m_errors)
    , m_portWatch(comPort, m_errors)
{
    m_comPort.setPortName(serialPortName(ayardosyasi.read(Settings::comport)));
    connect(&m_comPort, &SerialLine::dsrChanged, &m_sequence, &LineSequence::ComPortDSRChange);

    m_timer.setInterval(LineSequence::tickMilliseconds);
    // Without the device a step could only fail; the terminals hear the
    // count again once it is back.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_portWatch.isLost())
            m_sequence.tick();
    });
    connect(&m_portWatch, &PortWatch::returned, this, &TerminalService::startAnnouncement);
    connect(&m_sequence, &LineSequence::lineLost, &m_portWatch, &PortWatch::deviceLost);
    connect(&m_sequence, &LineSequence::timerSwitched, this, [this](bool on) {
        if (on)
            m_timer.start();
        else
            m_timer.stop();
    });
    if (m_sequence.timerOn())
        m_timer.start();
}

void TerminalService::setCardHandler(std::function<void(const QByteArray &)> handler)
{
    m_line.setCardHandler(std::move(handler));
}

void TerminalService::startAnnouncement()
{
    m_sequence.startAnnouncement();
}

void TerminalService::startAddressing()
{
    m_sequence.startAddressing();
    if (!m_datalar.isci().execute(QStringLiteral("truncate cihazlar")))
        m_messages.error(m_datalar.isci().lastError().text());
    m_datalar.cihaztable()->open();
}
