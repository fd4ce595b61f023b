#pragma once

#include <QObject>
#include <QSocketNotifier>

// Lines of standard input, read as they come without blocking the event loop.
class StdinReader : public QObject
{
    Q_OBJECT

public:
    explicit StdinReader(QObject *parent = nullptr);

Q_SIGNALS:
    void line(const QString &text);
    void ended();

private:
    void readInput();

    QSocketNotifier m_notifier;
    QByteArray m_pending;
};
