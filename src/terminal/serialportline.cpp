#include "terminal/serialportline.h"

#include <QFileInfo>

namespace {
// The device is there but this user may not read and write it; on Debian
// serial devices belong to the group dialout. A port locked by another
// program fails with a permission error too, though its device is open to us.
bool lacksPermission(const QSerialPort &port, const QString &name)
{
    if (port.error() != QSerialPort::PermissionError)
        return false;
    const QFileInfo device(name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name);
    return device.exists() && !(device.isReadable() && device.isWritable());
}

// QSerialPort reports no DSR changes, so the pin is looked at this often.
constexpr std::chrono::milliseconds dsrPollInterval{100};
} // namespace

SerialPortLine::SerialPortLine(QObject *parent)
    : SerialLine(parent)
{
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(waitingLimit);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPortLine::takeBytes);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortLine::takeError);

    m_silence.setSingleShot(true);
    m_silence.setTimerType(Qt::PreciseTimer);
    m_silence.setInterval(silence);
    connect(&m_silence, &QTimer::timeout, this, &SerialPortLine::endBurst);

    m_dsrPoll.setInterval(dsrPollInterval);
    connect(&m_dsrPoll, &QTimer::timeout, this, &SerialPortLine::pollDsr);
}

void SerialPortLine::setPortName(const QString &name)
{
    m_name = name;
    m_port.setPortName(name);
}

QString SerialPortLine::portName() const
{
    return m_name;
}

bool SerialPortLine::open()
{
    if (m_port.isOpen())
        return true;
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_accessDenied = lacksPermission(m_port, m_name);
        m_error = m_accessDenied
            ? QStringLiteral("Seri porta erişim izni yok (%1). Kullanıcıyı “dialout” grubuna ekleyin: sudo "
                             "adduser $USER dialout, sonra oturumu kapatıp açın.")
                  .arg(m_name)
            : QStringLiteral("%1 seri portu açılamadı: %2").arg(m_name, m_port.errorString());
        m_port.clearError();
        return false;
    }
    m_accessDenied = false;
    m_error.clear();
    // A pseudo-terminal has no modem lines; both calls fail there and the
    // port is usable all the same.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    m_port.clearError();
    // Starting from "off" makes a DSR that is already on known at the first look.
    m_dsr = false;
    m_dsrPoll.start();
    return true;
}

void SerialPortLine::close()
{
    m_dsrPoll.stop();
    m_silence.stop();
    m_waiting.clear();
    if (m_port.isOpen())
        m_port.close();
}

bool SerialPortLine::isOpen() const
{
    return m_port.isOpen();
}

bool SerialPortLine::setDtr(bool on)
{
    if (!m_port.isOpen())
        return false;
    if (m_port.setDataTerminalReady(on))
        return true;
    m_error = m_port.errorString();
    m_port.clearError();
    return false;
}

bool SerialPortLine::write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        m_error = QStringLiteral("%1 seri portu açık değil.").arg(m_name);
        return false;
    }
    if (m_port.write(bytes) != bytes.size()) {
        m_error = m_port.errorString();
        m_port.clearError();
        return false;
    }
    // Out now rather than at the next turn of the event loop: the caller may
    // close the port straight after a write.
    m_port.flush();
    return true;
}

QByteArray SerialPortLine::read(qint64 maxBytes)
{
    const QByteArray part = m_waiting.left(maxBytes);
    m_waiting.remove(0, part.size());
    return part;
}

QString SerialPortLine::errorString() const
{
    return m_error;
}

void SerialPortLine::takeBytes()
{
    const QByteArray bytes = m_port.readAll();
    const qint64 room = waitingLimit - m_waiting.size();
    m_waiting += bytes.left(room);
    if (bytes.size() > room)
        Q_EMIT bytesDropped(int(bytes.size() - room));
    m_silence.start();
}

void SerialPortLine::endBurst()
{
    if (!m_waiting.isEmpty())
        Q_EMIT received(int(m_waiting.size()));
}

void SerialPortLine::pollDsr()
{
    m_port.clearError();
    const bool on = m_port.pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
    if (m_port.error() != QSerialPort::NoError) {
        // A device without modem lines never changes DSR; asking again
        // would only fail again.
        m_port.clearError();
        m_dsrPoll.stop();
        return;
    }
    if (on != m_dsr) {
        m_dsr = on;
        Q_EMIT dsrChanged(on);
    }
}

void SerialPortLine::takeError(QSerialPort::SerialPortError error)
{
    // An unplugged adapter fails with a resource error; a pseudo-terminal
    // whose other end has closed reads nothing again and again, which the
    // port reports as read errors. Either way the device is gone.
    const bool gone =
        error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError;
    if (!gone || !m_port.isOpen())
        return;
    m_error = QStringLiteral("%1 seri portu kullanılamıyor: %2").arg(m_name, m_port.errorString());
    // Not closed from inside the port's own notification.
    QMetaObject::invokeMethod(this, &SerialPortLine::loseDevice, Qt::QueuedConnection);
}

void SerialPortLine::loseDevice()
{
    if (!m_port.isOpen())
        return;
    close();
    m_port.clearError();
    Q_EMIT lost(m_error);
}
