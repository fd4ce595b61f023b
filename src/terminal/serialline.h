#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The serial line to the terminals: 9600 baud, 8N1, no flow control.
// Bytes arrive in bursts; received() is raised once per burst, after the
// line has been silent for a moment, so one frame is one chunk even when the
// driver hands its bytes over one by one. A line that never falls silent
// keeps at most a driver's buffer of bytes waiting and drops the rest.
class SerialLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The bytes kept waiting at most, as many as the driver buffers.
    static constexpr qint64 waitingLimit = 4096;

    virtual void setPortName(const QString &name) = 0;
    virtual QString portName() const = 0;
    // Opens with DTR and RTS off. A device that has no DTR/RTS pins (a
    // pseudo-terminal) still counts as opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool setDtr(bool on) = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    // Up to maxBytes of the bytes waiting.
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual QString errorString() const = 0;
    // The last open() failed because this user may not use the device.
    virtual bool accessDenied() const { return false; }

Q_SIGNALS:
    // A burst has ended; count bytes are waiting.
    void received(int count);
    // count bytes came while the waiting ones filled the buffer, and are gone.
    void bytesDropped(int count);
    void dsrChanged(bool on);
    // The device went away under the open port (an adapter unplugged, the
    // other end of a pseudo-terminal closed); the port is closed now.
    void lost(const QString &reason);
};
