#pragma once

#include "terminal/simulator/terminalport.h"

#include <QSerialPort>

// The simulator on a serial device wired to the system's port.
class DevicePort : public TerminalPort
{
    Q_OBJECT

public:
    explicit DevicePort(const QString &path, QObject *parent = nullptr);

    bool open() override;
    QString systemSide() const override { return m_path; }
    bool send(const QByteArray &frame) override;
    QString errorString() const override { return m_error; }

private:
    void takeError(QSerialPort::SerialPortError error);

    QString m_path;
    QSerialPort m_port;
    QString m_error;
};
