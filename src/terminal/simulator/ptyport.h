#pragma once

#include "terminal/simulator/terminalport.h"

#include <QSocketNotifier>

#include <memory>

// The simulator on a pseudo-terminal: the system opens the slave end through
// a symbolic link, the simulator holds the master end.
class PtyPort : public TerminalPort
{
    Q_OBJECT

public:
    explicit PtyPort(const QString &link, QObject *parent = nullptr);
    ~PtyPort() override;

    bool open() override;
    QString systemSide() const override { return m_link; }
    bool send(const QByteArray &frame) override;
    QString errorString() const override { return m_error; }

private:
    // Sets the error text from errno, which must still be the failed call's.
    bool fail(const char *what, const QString &path);
    bool makeLink();
    void readMaster();

    QString m_link;
    QString m_slavePath;
    int m_master = -1;
    int m_slave = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_linkMade = false;
    QString m_error;
};
