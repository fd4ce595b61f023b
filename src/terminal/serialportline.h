#pragma once

#include "terminal/serialline.h"

#include <QSerialPort>
#include <QTimer>

#include <chrono>

// The terminal line on a real serial device (or a pseudo-terminal standing
// in for one). The driver hands bytes over as they trickle in; this class
// gathers them and raises received() once the line has gone quiet. A burst
// ends only with silence, however long it runs: cut anywhere inside a
// stream that does not pause, the bytes would not start at a frame, and the
// door answers the first card after the noise all the same.
class SerialPortLine : public SerialLine
{
    Q_OBJECT

public:
    // At 9600 baud 8N1 one character takes 1.04 ms and a whole frame 8.3 ms.
    // A terminal sends its frame back to back, and the UART hands its FIFO
    // over at the latest after four silent character times, so inside a
    // frame the driver never pauses longer than about 4 ms. Terminals leave
    // tens of milliseconds between frames. Five character times sit between
    // the two with room on both sides.
    static constexpr std::chrono::milliseconds silence{5};

    explicit SerialPortLine(QObject *parent = nullptr);

    void setPortName(const QString &name) override;
    QString portName() const override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool setDtr(bool on) override;
    bool write(const QByteArray &bytes) override;
    QByteArray read(qint64 maxBytes) override;
    QString errorString() const override;
    bool accessDenied() const override { return m_accessDenied; }

private:
    void takeBytes();
    void endBurst();
    void pollDsr();
    void takeError(QSerialPort::SerialPortError error);
    void loseDevice();

    QString m_name;
    QSerialPort m_port;
    QTimer m_silence;
    QTimer m_dsrPoll;
    QByteArray m_waiting;
    bool m_dsr = false;
    QString m_error;
    bool m_accessDenied = false;
};
