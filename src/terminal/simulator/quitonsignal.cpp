/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the process and reads them from a signalfd watched by a
 * socket notifier, so a stop request arrives as an event-loop callback that quits the application;
 * if blocking or opening the descriptor fails, no notifier exists and the signals keep their
 * default action.
 */
#include "terminal/simulator/quitonsignal.h"

#include <QCoreApplication>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return;
    m_fd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        // With no descriptor to read them, signals left blocked would stay pending and never stop
        // the process.
        sigprocmask(SIG_UNBLOCK, &signals, nullptr);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitOnSignal::takeSignal);
}

QuitOnSignal::~QuitOnSignal()
{
    // The notifier goes first so that it never watches a closed descriptor.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void QuitOnSignal::takeSignal()
{
    signalfd_siginfo info;
    // The read takes the signal off the descriptor; which of the three it was does not matter, as
    // each quits.
    [[maybe_unused]] const ssize_t taken = ::read(m_fd, &info, sizeof info);
    QCoreApplication::quit();
}
