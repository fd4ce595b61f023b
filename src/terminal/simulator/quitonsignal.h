#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns SIGINT, SIGTERM and SIGHUP into an orderly quit of the event loop,
// so that the simulator cleans up (removes its link) when it is stopped.
// Create it before any thread starts: the signals are blocked for the whole
// process and read from a signalfd.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void takeSignal();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
