/*
 * Stands in for a serial line without hardware. Writes are recorded in written. Incoming bytes
 * collect in waiting, which is bounded by waitingLimit, and read() drains them from the front.
 * feed() combines stream(), which adds the bytes, with fallSilent(), which raises received.
 * unplug() closes the port and makes later opens fail until plugIn().
 */
#include "fakeserialline.h"

bool FakeSerialLine::open()
{
    if (failOpen) {
        m_error = QStringLiteral("Permission denied");
        return false;
    }
    m_open = true;
    // Each successful open starts with DTR low, as close() also leaves it.
    dtr = false;
    ++opens;
    return true;
}

bool FakeSerialLine::setDtr(bool on)
{
    if (!m_open)
        return false;
    dtr = on;
    return true;
}

bool FakeSerialLine::write(const QByteArray &bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("Port is not open");
        return false;
    }
    written << bytes;
    return true;
}

QByteArray FakeSerialLine::read(qint64 maxBytes)
{
    // At most maxBytes are taken from the front, and the rest stay waiting for the next read.
    const QByteArray part = waiting.left(maxBytes);
    waiting.remove(0, part.size());
    return part;
}

void FakeSerialLine::feed(const QByteArray &burst)
{
    stream(burst);
    fallSilent();
}

void FakeSerialLine::stream(const QByteArray &bytes)
{
    // Example: with a limit of 10 and 8 bytes waiting, a 5-byte stream keeps 2 and reports 3 as
    // dropped.
    const qint64 room = waitingLimit - waiting.size();
    waiting += bytes.left(room);
    if (bytes.size() > room)
        Q_EMIT bytesDropped(int(bytes.size() - room));
}

void FakeSerialLine::fallSilent()
{
    // Silence with nothing waiting raises no event.
    if (!waiting.isEmpty())
        Q_EMIT received(int(waiting.size()));
}

void FakeSerialLine::unplug()
{
    // failOpen is set after the close, so every reopen fails until plugIn(), and listeners hear
    // lost only once the port is already shut.
    close();
    failOpen = true;
    Q_EMIT lost(QStringLiteral("No such device"));
}
