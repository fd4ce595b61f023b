/*
 * Runs the simulator over a real serial device at 9600 8N1, passing all bytes read on through
 * arrived() and raising lost() when the device goes away.
 */
#include "terminal/simulator/deviceport.h"

DevicePort::DevicePort(const QString &path, QObject *parent)
    : TerminalPort(parent)
    , m_path(path)
{
    m_port.setPortName(path);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    connect(&m_port, &QSerialPort::readyRead, this, [this] { Q_EMIT arrived(m_port.readAll()); });
    connect(&m_port, &QSerialPort::errorOccurred, this, &DevicePort::takeError);
}

bool DevicePort::open()
{
    if (m_port.open(QIODevice::ReadWrite))
        return true;
    m_error = QStringLiteral("cannot open %1: %2").arg(m_path, m_port.errorString());
    return false;
}

bool DevicePort::send(const QByteArray &frame)
{
    // A short write or a failed flush counts as failure, and the port's error text is kept.
    if (m_port.write(frame) == frame.size() && m_port.flush())
        return true;
    m_error = m_port.errorString();
    return false;
}

void DevicePort::takeError(QSerialPort::SerialPortError error)
{
    // Only a resource error on an open port counts as the device being gone; other errors are
    // ignored here.
    if (error == QSerialPort::ResourceError && m_port.isOpen()) {
        m_port.close();
        Q_EMIT lost(QStringLiteral("%1: %2").arg(m_path, m_port.errorString()));
    }
}
