#include "terminal/simulator/ptyport.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// How long reading pauses after the master reports an error, so that a
// hung-up line does not keep the event loop spinning.
constexpr int readPauseAfterErrorMs = 100;
} // namespace

PtyPort::PtyPort(const QString &link, QObject *parent)
    : TerminalPort(parent)
    , m_link(link)
{
}

PtyPort::~PtyPort()
{
    m_notifier.reset();
    // Only a link that still leads to this simulator's line is ours to remove.
    if (m_linkMade && QFileInfo(m_link).symLinkTarget() == m_slavePath)
        QFile::remove(m_link);
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyPort::open()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0
        || fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0)
        return fail("cannot create a pseudo-terminal through", QStringLiteral("/dev/ptmx"));
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));

    // The simulator keeps the slave end open itself: the system closes and
    // reopens its port often, and with no slave open at all the master would
    // read as hung up. The settings made here stay with the line between
    // the system's opens.
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios settings{};
    if (m_slave < 0 || tcgetattr(m_slave, &settings) != 0)
        return fail("cannot open", m_slavePath);
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return fail("cannot set raw 9600 baud on", m_slavePath);

    if (!makeLink())
        return false;
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyPort::readMaster);
    return true;
}

bool PtyPort::send(const QByteArray &frame)
{
    const ssize_t written = ::write(m_master, frame.constData(), size_t(frame.size()));
    if (written == frame.size())
        return true;
    m_error = written < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                          : QStringLiteral("only %1 of %2 bytes taken").arg(written).arg(frame.size());
    return false;
}

bool PtyPort::fail(const char *what, const QString &path)
{
    const int error = errno;
    m_error = QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool PtyPort::makeLink()
{
    const QFileInfo existing(m_link);
    if (existing.isSymLink()) {
        // Left behind by an earlier run that did not end cleanly.
        QFile::remove(m_link);
    } else if (existing.exists()) {
        m_error = QStringLiteral("%1 exists and is not a symbolic link; not replacing it").arg(m_link);
        return false;
    }
    if (::symlink(ptsname(m_master), QFile::encodeName(m_link).constData()) != 0)
        return fail("cannot make the link", m_link);
    m_linkMade = true;
    return true;
}

void PtyPort::readMaster()
{
    QByteArray bytes;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            // EIO while no one holds the slave end; the held end makes that
            // rare, and the line is usable again once the system reopens.
            m_notifier->setEnabled(false);
            QTimer::singleShot(readPauseAfterErrorMs, this, [this] { m_notifier->setEnabled(true); });
        }
        break;
    }
    if (!bytes.isEmpty())
        Q_EMIT arrived(bytes);
}
