#include "terminal/terminalservice.h"

#include "base/messages.h"
#include "base/runningerrors.h"
#include "data/doorconnection.h"
#include "terminal/portname.h"
#include "terminal/serialline.h"

#include <QSqlError>
#include <QSqlQuery>

TerminalService::TerminalService(SerialLine &comPort, const QString &comport, DoorConnection &door,
                                 RunningErrors &errors, Messages &messages, std::function<void()> endApplication,
                                 QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_door(door)
    , m_messages(messages)
    , m_errors(errors)
    , m_sequence(comPort, messages,
                 {[&door] { return door.isConnected(); }, [this] { return storedTerminals(m_door, m_errors); },
                  std::move(endApplication), [this](const QString &text) { m_errors.report(text); }})
    , m_line(comPort, m_sequence, door, m_errors)
    , m_portWatch(comPort, m_errors)
{
    m_comPort.setPortName(serialPortName(comport));
    connect(&m_line, &TerminalLine::terminalStored, this, &TerminalService::terminalsChanged);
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
}

void TerminalService::setCardHandler(std::function<void(const QByteArray &)> handler)
{
    m_line.setCardHandler(std::move(handler));
}

void TerminalService::startAnnouncement()
{
    m_sequence.startAnnouncement();
    // The machine starts with its timer on at step 0, the first of an
    // addressing run; the steps wait for one of the two starts.
    m_timer.start();
}

void TerminalService::startAddressing()
{
    m_sequence.startAddressing();
    m_timer.start();
    // Other lines' terminals stay as they are. A delete, not a truncate,
    // which the door account may not run; the ids of a line alone still
    // start at 1 again, as the rows it stores number them.
    QSqlQuery forget(m_door.baglanti());
    if (!forget.exec(QStringLiteral("delete from cihazlar where 1=1") + m_door.lineCondition()))
        m_messages.error(forget.lastError().text());
    Q_EMIT terminalsChanged();
}
