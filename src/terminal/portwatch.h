#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class RunningErrors;
class SerialLine;

// Watches the terminal line's device: when it goes away (an adapter
// unplugged) the loss is told to the running errors and the port is tried
// again and again until it opens; then returned() is raised and told too.
class PortWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds retryInterval{1000};

    PortWatch(SerialLine &comPort, RunningErrors &errors, QObject *parent = nullptr);

    bool isLost() const { return m_retry.isActive(); }
    // The device went away: told once, then tried until it opens.
    void deviceLost(const QString &reason);

Q_SIGNALS:
    // The port is open again; the terminals have not heard from the system
    // in the meantime.
    void returned();

private:
    void retry();

    SerialLine &m_comPort;
    RunningErrors &m_errors;
    QTimer m_retry;
};
