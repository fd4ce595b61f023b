/*
 * Buffers bytes from standard input and emits line() for each newline-ended line, without the
 * newline, as soon as it is complete. On end of input or a read error other than EINTR or EAGAIN
 * it disables the notifier, emits any unterminated rest as a last line, then emits ended().
 */
#include "terminal/simulator/stdinreader.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

StdinReader::StdinReader(QObject *parent)
    : QObject(parent)
    , m_notifier(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &StdinReader::readInput);
}

void StdinReader::readInput()
{
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        m_notifier.setEnabled(false);
        if (!m_pending.isEmpty())
            Q_EMIT line(QString::fromUtf8(std::exchange(m_pending, {})));
        Q_EMIT ended();
        return;
    }
    m_pending.append(buffer, n);
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        const QByteArray text = m_pending.left(end);
        m_pending.remove(0, end + 1);
        Q_EMIT line(QString::fromUtf8(text));
    }
}
