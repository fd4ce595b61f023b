/*
 * Turns a lost terminal device into one report and a reopen attempt every second; the running
 * retry timer is itself the lost state.
 */
#include "terminal/portwatch.h"

#include "base/runningerrors.h"
#include "terminal/serialline.h"

PortWatch::PortWatch(SerialLine &comPort, RunningErrors &errors, QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_errors(errors)
{
    m_retry.setInterval(retryInterval);
    connect(&m_retry, &QTimer::timeout, this, &PortWatch::retry);
    connect(&m_comPort, &SerialLine::lost, this, &PortWatch::deviceLost);
}

void PortWatch::deviceLost(const QString &reason)
{
    if (isLost())
        return;
    m_errors.report(
        QStringLiteral("Terminal hattının bağlantısı koptu; port yeniden açılmaya çalışılıyor. %1").arg(reason));
    m_retry.start();
}

void PortWatch::retry()
{
    // A failed open leaves the timer running, so the next tick tries again.
    if (!m_comPort.open())
        return;
    m_retry.stop();
    m_errors.notice(QStringLiteral("Terminal hattı yeniden açıldı (%1).").arg(m_comPort.portName()));
    Q_EMIT returned();
}
