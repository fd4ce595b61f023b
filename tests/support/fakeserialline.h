#pragma once

#include "terminal/serialline.h"

#include <QList>

// A serial line for tests: feed() plays a burst from the terminals, written
// holds every write of the system, and open() fails while failOpen is set.
// unplug() and plugIn() take the device away and bring it back.
class FakeSerialLine : public SerialLine
{
    Q_OBJECT

public:
    using SerialLine::SerialLine;

    void setPortName(const QString &name) override { m_name = name; }
    QString portName() const override { return m_name; }
    bool open() override;
    void close() override
    {
        m_open = false;
        dtr = false;
    }
    bool isOpen() const override { return m_open; }
    bool setDtr(bool on) override;
    bool write(const QByteArray &bytes) override;
    QByteArray read(qint64 maxBytes) override;
    QString errorString() const override { return m_error; }
    bool accessDenied() const override { return failOpen && denyAccess; }

    // Bytes arrive as one burst and the received event is raised for them.
    void feed(const QByteArray &burst);
    // Bytes arrive without a pause: the burst goes on, and what the waiting
    // bytes leave no room for is dropped, as on the real line.
    void stream(const QByteArray &bytes);
    // The line falls silent and the burst ends.
    void fallSilent();
    void setDsr(bool on) { Q_EMIT dsrChanged(on); }
    // The device goes away under the open port, which no longer opens
    // until plugIn().
    void unplug();
    void plugIn() { failOpen = false; }

    QList<QByteArray> written;
    QByteArray waiting;
    bool failOpen = false;
    // A failing open() is for lack of permission, with the line's own message.
    bool denyAccess = false;
    bool dtr = false;
    int opens = 0;

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};
