#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The simulator's end of the terminal line.
class TerminalPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool open() = 0;
    // The path the system opens.
    virtual QString systemSide() const = 0;
    virtual bool send(const QByteArray &frame) = 0;
    virtual QString errorString() const = 0;

Q_SIGNALS:
    void arrived(const QByteArray &bytes);
    // The line is gone for good (a serial adapter pulled out).
    void lost(const QString &reason);
};
